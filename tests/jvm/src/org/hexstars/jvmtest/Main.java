package org.hexstars.jvmtest;

/**
 * Runs one suite in this JVM: {@code java ... org.hexstars.jvmtest.Main SuiteName}. A suite is a
 * class of this package with {@code static void run(Runner)}; it is looked up by name so that a
 * JVM whose class path lacks the host classes never loads the suites that use them.
 */
public final class Main {
    private Main() {}

    public static void main(String[] args) throws Exception {
        if (args.length != 1) {
            System.err.println("usage: Main SuiteName");
            System.exit(2);
        }
        Runner runner = new Runner();
        Class.forName("org.hexstars.jvmtest." + args[0]).getMethod("run", Runner.class).invoke(null, runner);
        System.exit(runner.finish());
    }
}
