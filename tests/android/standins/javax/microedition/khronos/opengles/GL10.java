package javax.microedition.khronos.opengles;

/** Stand-in: the GL handle GLSurfaceView passes its renderer (the app uses GLES2 natives instead). */
public interface GL10 {}
