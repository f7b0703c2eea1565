# Fonts are converted from the packaged font files at build time; nothing
# is retyped. Until the converter lands this list stays empty.
set(MOIRELIGHT_FONT_SOURCES "")
