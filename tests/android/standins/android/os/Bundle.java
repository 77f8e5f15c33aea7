package android.os;

/** Stand-in: the saved instance state (the app keeps none). */
public final class Bundle {}
