include(PlainLibrary)
kelvanor_find_plain_library(SndFile SndFile::sndfile sndfile.h sndfile)
