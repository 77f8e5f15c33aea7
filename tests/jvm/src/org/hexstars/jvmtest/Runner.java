package org.hexstars.jvmtest;

import java.io.PrintWriter;
import java.io.StringWriter;

/**
 * A minimal test runner: cases run at once, in the order given, so a suite can tell a story
 * through the one native library of the process. Prints one line per case and the totals.
 */
public final class Runner {
    /** One case's body. */
    public interface Case {
        void run() throws Exception;
    }

    private int passed;
    private int failed;

    public void test(String name, Case body) {
        try {
            body.run();
            passed++;
            System.out.println("PASS " + name);
        } catch (Throwable failure) {
            failed++;
            System.out.println("FAIL " + name + ": " + failure);
            if (!(failure instanceof AssertionError)) {
                StringWriter trace = new StringWriter();
                failure.printStackTrace(new PrintWriter(trace));
                System.out.println(trace);
            }
        }
    }

    /** Prints the totals; the process's exit status (0 only when nothing failed). */
    public int finish() {
        System.out.println(passed + " passed, " + failed + " failed");
        return failed == 0 && passed > 0 ? 0 : 1;
    }
}
