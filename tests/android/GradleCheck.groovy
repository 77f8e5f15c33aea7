// Reads the app's Gradle files as Gradle would (Groovy scripts whose calls go to a delegate)
// without Gradle: each file must parse and run, and its calls are recorded as a tree, which is
// then checked against what the tree's CMake, sources and assets need.
// usage: groovy GradleCheck.groovy TREE_ROOT
import org.codehaus.groovy.control.CompilerConfiguration

class Call {
    String _name
    List _args = []
    List<Call> _children = []
    Map<String, Object> _props = [:]

    def methodMissing(String name, Object rawArgs) {
        List args = rawArgs as List
        Call call = new Call(_name: name, _args: args)
        _children << call
        if (args && args[-1] instanceof Closure) {
            Closure body = args[-1]
            call._args = args.size() > 1 ? args[0..-2] : []
            body.delegate = call
            body.resolveStrategy = Closure.DELEGATE_FIRST
            body()
        }
        return call
    }

    def propertyMissing(String name) {
        if (_props.containsKey(name)) return _props[name]
        Call call = new Call(_name: name)
        _props[name] = call
        _children << call
        return call
    }

    def propertyMissing(String name, Object value) {
        _props[name] = value
    }

    /** The first call reached by these names, each a child of the one before; null if none. */
    Call at(String... names) {
        Call here = this
        for (String name : names) {
            here = here._children.find { it._name == name }
            if (here == null) return null
        }
        return here
    }
}

File root = new File(args[0]).canonicalFile
File android = new File(root, 'android')
List<String> failures = []

def check = { boolean ok, String what -> if (!ok) failures << what }

def run = { File file ->
    CompilerConfiguration config = new CompilerConfiguration()
    config.scriptBaseClass = DelegatingScript.name
    GroovyShell shell = new GroovyShell(new Binding(), config)
    DelegatingScript script = (DelegatingScript) shell.parse(file)
    Call top = new Call(_name: file.name)
    script.setDelegate(top)
    script.run()
    return top
}

def resolve = { File base, Object path -> new File(base, path.toString()).canonicalFile }

Call settings = run(new File(android, 'settings.gradle'))
List included = settings._children.findAll { it._name == 'include' }*._args.flatten()
check(included == [':app'], "settings.gradle includes ${included}, expected [':app']")
check(new File(android, 'app/build.gradle').isFile(), 'the included :app has a build.gradle')

Call top = run(new File(android, 'build.gradle'))
Call plugin = top.at('plugins', 'id')
check(plugin?._args == ['com.android.application'], "root build.gradle declares plugin ${plugin?._args}")
check(plugin?.at('version', 'apply')?._args == [false], 'the root applies the Android plugin to no project itself')

File appFolder = new File(android, 'app')
Call app = run(new File(appFolder, 'build.gradle'))
check(app.at('plugins', 'id')?._args == ['com.android.application'], 'app/build.gradle applies the Android application plugin')

Call cmakePath = app.at('android', 'externalNativeBuild', 'cmake', 'path')
File cmakeLists = cmakePath ? resolve(appFolder, cmakePath._args[0]) : null
check(cmakeLists == new File(root, 'CMakeLists.txt').canonicalFile, "externalNativeBuild's path reaches ${cmakeLists}, not the tree's CMakeLists.txt")

Call nativeConfig = app.at('android', 'defaultConfig', 'externalNativeBuild', 'cmake')
List arguments = nativeConfig?.at('arguments')?._args ?: []
check('-DHEXSTARS_TEST_HOOKS=OFF' in arguments, "CMake arguments ${arguments} switch the test hooks off")
check('-DHEXSTARS_FETCH_DEPENDENCIES=ON' in arguments, "CMake arguments ${arguments} fetch pugixml and stb")
check('-DANDROID_SUPPORT_FLEXIBLE_PAGE_SIZES=ON' in arguments, "CMake arguments ${arguments} ask the NDK for 16 KB-aligned libraries")
List targets = nativeConfig?.at('targets')?._args ?: []
String jniCmake = new File(root, 'jni/CMakeLists.txt').text
check(targets == ['libhexstars'] && jniCmake.contains('add_library(libhexstars SHARED'), "CMake targets ${targets} name the library target")

List abis = app.at('android', 'defaultConfig', 'ndk', 'abiFilters')?._args ?: []
check(abis == ['arm64-v8a', 'armeabi-v7a', 'x86_64'], "ABIs ${abis}")

Call main = app.at('android', 'sourceSets', 'main')
List assetDirs = main?.at('assets')?._props?.srcDirs ?: []
check(assetDirs.collect { resolve(appFolder, it) } == [new File(root, 'assets').canonicalFile], "assets come from ${assetDirs}, not the tree's assets/")
List javaDirs = main?.at('java')?._props?.srcDirs ?: []
check(javaDirs.collect { resolve(appFolder, it) }.contains(new File(android, 'src').canonicalFile), "Java sources ${javaDirs} include the library's classes in android/src")

List proguard = app.at('android', 'buildTypes', 'release', 'proguardFiles')?._args ?: []
List keepFiles = proguard.findAll { it instanceof String }
check(keepFiles.size() == 1 && new File(appFolder, keepFiles[0]).isFile(), "the release build's rule files ${proguard} name an existing file of the module")
String rules = keepFiles ? new File(appFolder, keepFiles[0]).text : ''
['org.hexstars.host.HostActivity', 'org.hexstars.host.HostBridge', 'org.hexstars.host.HostSound'].each { host ->
    check(rules.contains("-keep class ${host} { public static *; }"), "the keep rules keep ${host}'s static methods")
}
check(rules.contains('-keepclasseswithmembernames class org.hexstars.engine.HexstarsRenderer') && rules.contains('native <methods>;'),
      "the keep rules keep the renderer's natives")

Call namespace = app.at('android', 'namespace')
String pkg = namespace?._args?.getAt(0)
File activity = new File(appFolder, "src/main/java/${pkg?.replace('.', '/')}/MainActivity.java")
check(activity.isFile(), "the manifest's .MainActivity is no class of namespace ${pkg}")

if (failures) {
    failures.each { System.err.println("FAIL ${it}") }
    System.exit(1)
}
println 'Gradle files parse and declare the module the tree needs'
