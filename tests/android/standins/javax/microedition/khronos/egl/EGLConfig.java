package javax.microedition.khronos.egl;

/** Stand-in: the chosen EGL configuration. */
public abstract class EGLConfig {}
