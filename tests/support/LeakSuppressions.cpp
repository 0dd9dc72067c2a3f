// Sanitizer builds: fontconfig keeps the configuration it parses for the
// life of the process and frees it only in FcFini, which nothing may call
// while font maps are alive; LeakSanitizer would report it at every exit.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
