include(PlainLibrary)
kelvanor_find_plain_library(RtAudio RtAudio::rtaudio RtAudio.h rtaudio)
