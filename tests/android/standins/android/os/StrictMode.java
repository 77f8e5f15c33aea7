package android.os;

import java.util.ArrayList;
import java.util.List;

/** Stand-in: records the thread policy set, as the words of what it detects and its penalty. */
public final class StrictMode {
    private static final List<String> POLICIES = new ArrayList<>();

    private StrictMode() {}

    public static void setThreadPolicy(ThreadPolicy policy) {
        synchronized (POLICIES) {
            POLICIES.add(Thread.currentThread().getName() + ": " + policy.rules);
        }
    }

    /** Stand-in only: the policies set since the previous call, as "thread: rules". */
    public static List<String> standInTakePolicies() {
        synchronized (POLICIES) {
            List<String> taken = new ArrayList<>(POLICIES);
            POLICIES.clear();
            return taken;
        }
    }

    public static final class ThreadPolicy {
        final String rules;

        ThreadPolicy(String rules) {
            this.rules = rules;
        }

        public static final class Builder {
            private final StringBuilder rules = new StringBuilder();

            private Builder add(String rule) {
                if (rules.length() > 0) rules.append(' ');
                rules.append(rule);
                return this;
            }

            public Builder detectDiskReads() {
                return add("diskReads");
            }

            public Builder detectDiskWrites() {
                return add("diskWrites");
            }

            public Builder penaltyLog() {
                return add("log");
            }

            public ThreadPolicy build() {
                return new ThreadPolicy(rules.toString());
            }
        }
    }
}
