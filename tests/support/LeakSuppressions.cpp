// Sanitizer builds: fontconfig keeps the configuration it parses for the
// life of the process and frees it only in FcFini, which nothing may call
// while font maps are alive; LeakSanitizer would report it at every exit.
// Mesa's software rasteriser keeps a few driver allocations for the life of
// the display the same way.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:swrast_dri.so\n";
}
