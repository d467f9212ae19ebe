/*
 * Turns one table of dark and light colour pairs into two complete ThemeTones values and hands out
 * the one that fits a flag. Rows name their field through a pointer to member, so a single loop
 * can fill the whole struct. The first call of ThemeTones::of builds both values, and later calls
 * only choose between them. A new tone needs a field and a property in the header and a row here;
 * the compiler does not notice a missing row.
 */
#include "theme_tones.h"

namespace {
// One tone: the field it fills and its colour in each theme. The rows are brace-initialised by
// position, so the order of these members decides which literal is dark and which is light.
struct ThemeToneRow
{
    // Points at a field of the struct, not at a colour of some object, so the same row serves both
    // the dark and the light value.
    QColor ThemeTones::*tone;
    // Both colours are written as 0xAARRGGBB with the opacity first. 0x0DFFFFFF is white at 13 of
    // 255, about 5 percent, and lets what lies below show through.
    QRgb dark;
    QRgb light;
};

// dark, light
constexpr ThemeToneRow themeToneRows[] = {
    {&ThemeTones::card, 0xFF2A2A3E, 0xFFFFFFFF},
    {&ThemeTones::scaffold, 0xFF1A1A2E, 0xFFF7F7F7},
    {&ThemeTones::text, 0xFFFFFFFF, 0xFF2D3436},
    {&ThemeTones::textSoft, 0xFFECEFF1, 0xFF2D3436},
    {&ThemeTones::textMuted, 0xFFBDBDBD, 0xFF616161},
    {&ThemeTones::textCharcoal, 0xFFFFFFFF, 0xFF363636},
    {&ThemeTones::textMutedCool, 0xFFB0BEC5, 0xFF616161},
    {&ThemeTones::textMutedSlate, 0xFFB0BEC5, 0xFF757575},
    {&ThemeTones::textDeep, 0xFFFFFFFF, 0xFF212121},
    {&ThemeTones::textHeading, 0xFFFFFFFF, 0xFF2C3E50},
    {&ThemeTones::textInk, 0xFFFFFFFF, 0xFF1A1A1A},
    {&ThemeTones::textInput, 0xFFECEFF1, 0xFF212121},
    {&ThemeTones::textSubtle, 0xFFE0E0E0, 0xFF616161},
    {&ThemeTones::textBody, 0xFFE0E0E0, 0xFF424242},
    {&ThemeTones::textFaint, 0xFF9E9E9E, 0xFF757575},
    {&ThemeTones::hint, 0xFFBDBDBD, 0xFF757575},
    {&ThemeTones::placeholder, 0xFFB8B8B8, 0xFF686868},
    {&ThemeTones::loadingText, 0xFFA8A8BA, 0xFF4C4C48},
    {&ThemeTones::idle, 0xFFFFFFFF, 0xFF9E9E9E},
    {&ThemeTones::tabIdle, 0xFFB0B0B0, 0xFF616161},
    {&ThemeTones::violetText, 0xFFD6CCFF, 0xFF4A32B0},
    {&ThemeTones::violetIcon, 0xFFA29BFE, 0xFF6C5CE7},
    {&ThemeTones::blueText, 0xFF82B1FF, 0xFF1E63B5},
    {&ThemeTones::amberText, 0xFFFFB74D, 0xFFB45309},
    {&ThemeTones::purpleText, 0xFFE1A6EC, 0xFF9C27B0},
    {&ThemeTones::errorText, 0xFFEF9A9A, 0xFFC62828},
    {&ThemeTones::errorBright, 0xFFFF8A80, 0xFFD32F2F},
    {&ThemeTones::errorStrong, 0xFFFF8A80, 0xFFC62828},
    {&ThemeTones::sheet, 0xFF1E1E2E, 0xFFFFFFFF},
    {&ThemeTones::panel, 0xFF23233A, 0xFFF7F7FA},
    {&ThemeTones::panelViolet, 0xFF23233A, 0xFFF7F6FD},
    {&ThemeTones::outline, 0xFF3A3A50, 0xFFECECF2},
    {&ThemeTones::fieldBorder, 0xFF3A3A50, 0xFFE6E6EE},
    {&ThemeTones::fieldFill, 0xFF3A3A50, 0xFFEFEFF4},
    {&ThemeTones::chip, 0xFF3A3A50, 0xFFF2F2F2},
    {&ThemeTones::optionFill, 0xFF33334A, 0xFFF5F5F7},
    {&ThemeTones::skeleton, 0xFF3A3A50, 0xFFF5F5F5},
    {&ThemeTones::skeletonCard, 0xFF2A2A3E, 0xFFE0E0E0},
    {&ThemeTones::rule, 0xFF3A3A48, 0xFFDCDCE6},
    {&ThemeTones::quote, 0xFF2A2A36, 0xFFF0F0F5},
    {&ThemeTones::quoteText, 0xFFB4B4C0, 0xFF6B6B78},
    {&ThemeTones::neutralChip, 0xFF37474F, 0xFFECEFF1},
    {&ThemeTones::surfacePlain, 0xFF2D2D2D, 0xFFFFFFFF},
    {&ThemeTones::emptyFill, 0xFF1A1A2E, 0xFFFAFAFA},
    {&ThemeTones::editorFill, 0xFF121212, 0xFFF5F7FA},
    {&ThemeTones::matchIdle, 0xFF5F6368, 0xFFC4C7C5},
    {&ThemeTones::locked, 0xFF6E6E80, 0xFFB0B0B8},
    {&ThemeTones::helpAccent, 0xFFB0BEC5, 0xFF546E7A},
    {&ThemeTones::devChip, 0xFF3A3A3E, 0xFFE6E6EA},
    {&ThemeTones::infoFill, 0xFF1E2A3A, 0xFFE8F1FC},
    {&ThemeTones::infoBorder, 0xFF34506E, 0xFFBBD5F5},
    {&ThemeTones::successFill, 0xFF1E3324, 0xFFE8F5E9},
    {&ThemeTones::successBorder, 0xFF3C6B47, 0xFFB9DFBE},
    {&ThemeTones::pill, 0xFF34323F, 0xFFF1F1F4},
    {&ThemeTones::pillBorder, 0xFF4A4858, 0xFFD9D9DF},
    {&ThemeTones::pillText, 0xFFC4C2CF, 0xFF5F5D6B},
    {&ThemeTones::tableFrame, 0xFF616161, 0xFFEEEEEE},
    {&ThemeTones::tableHeader, 0xFF424242, 0xFFF5F5F5},
    {&ThemeTones::aboutTop, 0xFF2C2C30, 0xFFF8F8FA},
    {&ThemeTones::aboutBottom, 0xFF222226, 0xFFEDEDF1},
    {&ThemeTones::inviteTop, 0xFF2C2A40, 0xFFFFFFFF},
    {&ThemeTones::inviteMiddle, 0xFF262437, 0xFFFBFAFF},
    {&ThemeTones::inviteBottom, 0xFF1F1E2E, 0xFFF4F1FF},
    {&ThemeTones::celebrationTop, 0xFF2D2D44, 0xFFFFFFFF},
    {&ThemeTones::celebrationBottom, 0xFF1E1E2E, 0xFFF7F5FF},
    {&ThemeTones::celebrationTrack, 0xFF3A3A52, 0xFFEEEEEE},
    {&ThemeTones::backgroundTop, 0xFF121212, 0xFFF0F5FF},
    {&ThemeTones::backgroundMiddle, 0xFF1A1A2E, 0xFFF8FAFF},
    {&ThemeTones::backgroundBottom, 0xFF16213E, 0xFFF0F4FF},
    {&ThemeTones::bookCover, 0xFF5E81AC, 0xFF6C9EFF},
    {&ThemeTones::bookPage, 0xFFE5E9F0, 0xFFFFFFFF},
    {&ThemeTones::spinnerFallback, 0xFF6C5CE7, 0xFF2196F3},
    {&ThemeTones::shadow, 0xFF000000, 0xFF8A959E},
    {&ThemeTones::shadowGrey, 0xFF000000, 0xFF9E9E9E},
    {&ThemeTones::sheetViolet, 0xFF1E1E2E, 0xFFF5F3FF},
    {&ThemeTones::pageGlass, 0xFF1A1A2E, 0xFFFFFFFF},
    {&ThemeTones::trackGrey, 0xFF616161, 0xFFE0E0E0},
    {&ThemeTones::fieldSoft, 0x0DFFFFFF, 0xFFF7F8FA},
    {&ThemeTones::fieldOutline, 0x26FFFFFF, 0xFFE0E0E0},
    {&ThemeTones::handle, 0x33FFFFFF, 0xFFE0E0E0},
    {&ThemeTones::choiceRing, 0x66FFFFFF, 0xFFBDBDBD},
    {&ThemeTones::choiceFill, 0x14FFFFFF, 0xFFEEF0F4},
    {&ThemeTones::genderHandle, 0x40FFFFFF, 0xFFD0D0D0},
    {&ThemeTones::rowRule, 0x14FFFFFF, 0xFFEEEEEE},
    {&ThemeTones::searchFill, 0x14FFFFFF, 0xFFF3F4F8},
    {&ThemeTones::rowFill, 0x0FFFFFFF, 0xFFFAFAFC},
    {&ThemeTones::optionIdle, 0x14FFFFFF, 0xFFF2F3F5},
    {&ThemeTones::tooltipBorder, 0x29FFFFFF, 0xFFDDE1EA},
    {&ThemeTones::violetAccent, 0xFFB4ACF0, 0xFF6A5ACD},
    {&ThemeTones::successText, 0xFF81C784, 0xFF2E7D32},
    {&ThemeTones::warningText, 0xFFFF9800, 0xFFBF360C},
    {&ThemeTones::codeFill, 0x0FFFFFFF, 0xFFF2F2F4},
    {&ThemeTones::codeBorder, 0x1FFFFFFF, 0xFFE0E0E4},
    {&ThemeTones::panelEnd, 0xFF1E1E2E, 0xFFF5F7FA},
    {&ThemeTones::controlFill, 0x1AFFFFFF, 0x0D000000},
    {&ThemeTones::faintOutline, 0x14FFFFFF, 0x14000000},
};

// Fills a fresh value from the column that the flag picks. The order of the rows does not matter
// unless a field is listed twice, in which case the later row wins.
ThemeTones buildThemeTones(bool dark)
{
    // The fields start as invalid QColors, and one without a row would stay that way.
    ThemeTones tones;
    // fromRgba keeps the alpha byte, whereas the QColor constructor taking a QRgb ignores it and
    // would paint the translucent tones opaque. For controlFill this gives white at alpha 26 in
    // the dark and black at alpha 13 in the light.
    for (const ThemeToneRow &row : themeToneRows)
        tones.*row.tone = QColor::fromRgba(dark ? row.dark : row.light);
    return tones;
}
} // namespace

// Returns a reference to one of two constants that live until the program ends, so callers may
// keep it. A kept reference does not follow a theme change; call again with the new flag.
const ThemeTones &ThemeTones::of(bool dark)
{
    // Function-local statics are built once, on the first call, and the language makes that safe
    // when several threads arrive together. Both are built then, whichever flag was passed.
    static const ThemeTones darkTones = buildThemeTones(true);
    static const ThemeTones lightTones = buildThemeTones(false);
    return dark ? darkTones : lightTones;
}
