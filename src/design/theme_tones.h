#pragma once

#include <QColor>
#include <qqmlintegration.h>

// The colours that differ between the light and the dark theme, each named
// once by its role. Pages read them as DesignTokens.tones (the theme now) or
// DesignTokens.tonesFor(flag) (a flag of their own) instead of writing a
// pair of literals.
struct ThemeTones
{
    Q_GADGET
    QML_VALUE_TYPE(themeTones)
    Q_PROPERTY(QColor card MEMBER card CONSTANT)
    Q_PROPERTY(QColor scaffold MEMBER scaffold CONSTANT)
    Q_PROPERTY(QColor text MEMBER text CONSTANT)
    Q_PROPERTY(QColor textSoft MEMBER textSoft CONSTANT)
    Q_PROPERTY(QColor textMuted MEMBER textMuted CONSTANT)
    Q_PROPERTY(QColor textEmphasis MEMBER textEmphasis CONSTANT)
    Q_PROPERTY(QColor textNote MEMBER textNote CONSTANT)
    Q_PROPERTY(QColor textMeta MEMBER textMeta CONSTANT)
    Q_PROPERTY(QColor textTitle MEMBER textTitle CONSTANT)
    Q_PROPERTY(QColor textHeading MEMBER textHeading CONSTANT)
    Q_PROPERTY(QColor emptyTitle MEMBER emptyTitle CONSTANT)
    Q_PROPERTY(QColor textInput MEMBER textInput CONSTANT)
    Q_PROPERTY(QColor textSubtle MEMBER textSubtle CONSTANT)
    Q_PROPERTY(QColor textBody MEMBER textBody CONSTANT)
    Q_PROPERTY(QColor textFaint MEMBER textFaint CONSTANT)
    Q_PROPERTY(QColor hint MEMBER hint CONSTANT)
    Q_PROPERTY(QColor placeholder MEMBER placeholder CONSTANT)
    Q_PROPERTY(QColor loadingText MEMBER loadingText CONSTANT)
    Q_PROPERTY(QColor idle MEMBER idle CONSTANT)
    Q_PROPERTY(QColor tabIdle MEMBER tabIdle CONSTANT)
    Q_PROPERTY(QColor announcementText MEMBER announcementText CONSTANT)
    Q_PROPERTY(QColor analysisIcon MEMBER analysisIcon CONSTANT)
    Q_PROPERTY(QColor wordAccent MEMBER wordAccent CONSTANT)
    Q_PROPERTY(QColor cautionText MEMBER cautionText CONSTANT)
    Q_PROPERTY(QColor recordingAccent MEMBER recordingAccent CONSTANT)
    Q_PROPERTY(QColor errorText MEMBER errorText CONSTANT)
    Q_PROPERTY(QColor loadError MEMBER loadError CONSTANT)
    Q_PROPERTY(QColor fieldError MEMBER fieldError CONSTANT)
    Q_PROPERTY(QColor sheet MEMBER sheet CONSTANT)
    Q_PROPERTY(QColor panel MEMBER panel CONSTANT)
    Q_PROPERTY(QColor entryPanel MEMBER entryPanel CONSTANT)
    Q_PROPERTY(QColor outline MEMBER outline CONSTANT)
    Q_PROPERTY(QColor fieldBorder MEMBER fieldBorder CONSTANT)
    Q_PROPERTY(QColor fieldFill MEMBER fieldFill CONSTANT)
    Q_PROPERTY(QColor chip MEMBER chip CONSTANT)
    Q_PROPERTY(QColor optionFill MEMBER optionFill CONSTANT)
    Q_PROPERTY(QColor skeleton MEMBER skeleton CONSTANT)
    Q_PROPERTY(QColor skeletonCard MEMBER skeletonCard CONSTANT)
    Q_PROPERTY(QColor rule MEMBER rule CONSTANT)
    Q_PROPERTY(QColor quote MEMBER quote CONSTANT)
    Q_PROPERTY(QColor quoteText MEMBER quoteText CONSTANT)
    Q_PROPERTY(QColor neutralChip MEMBER neutralChip CONSTANT)
    Q_PROPERTY(QColor surfacePlain MEMBER surfacePlain CONSTANT)
    Q_PROPERTY(QColor emptyFill MEMBER emptyFill CONSTANT)
    Q_PROPERTY(QColor editorFill MEMBER editorFill CONSTANT)
    Q_PROPERTY(QColor matchIdle MEMBER matchIdle CONSTANT)
    Q_PROPERTY(QColor locked MEMBER locked CONSTANT)
    Q_PROPERTY(QColor helpAccent MEMBER helpAccent CONSTANT)
    Q_PROPERTY(QColor devChip MEMBER devChip CONSTANT)
    Q_PROPERTY(QColor infoFill MEMBER infoFill CONSTANT)
    Q_PROPERTY(QColor infoBorder MEMBER infoBorder CONSTANT)
    Q_PROPERTY(QColor successFill MEMBER successFill CONSTANT)
    Q_PROPERTY(QColor successBorder MEMBER successBorder CONSTANT)
    Q_PROPERTY(QColor pill MEMBER pill CONSTANT)
    Q_PROPERTY(QColor pillBorder MEMBER pillBorder CONSTANT)
    Q_PROPERTY(QColor pillText MEMBER pillText CONSTANT)
    Q_PROPERTY(QColor tableFrame MEMBER tableFrame CONSTANT)
    Q_PROPERTY(QColor tableHeader MEMBER tableHeader CONSTANT)
    Q_PROPERTY(QColor aboutTop MEMBER aboutTop CONSTANT)
    Q_PROPERTY(QColor aboutBottom MEMBER aboutBottom CONSTANT)
    Q_PROPERTY(QColor inviteTop MEMBER inviteTop CONSTANT)
    Q_PROPERTY(QColor inviteMiddle MEMBER inviteMiddle CONSTANT)
    Q_PROPERTY(QColor inviteBottom MEMBER inviteBottom CONSTANT)
    Q_PROPERTY(QColor celebrationTop MEMBER celebrationTop CONSTANT)
    Q_PROPERTY(QColor celebrationBottom MEMBER celebrationBottom CONSTANT)
    Q_PROPERTY(QColor celebrationTrack MEMBER celebrationTrack CONSTANT)
    Q_PROPERTY(QColor backgroundTop MEMBER backgroundTop CONSTANT)
    Q_PROPERTY(QColor backgroundMiddle MEMBER backgroundMiddle CONSTANT)
    Q_PROPERTY(QColor backgroundBottom MEMBER backgroundBottom CONSTANT)
    Q_PROPERTY(QColor bookCover MEMBER bookCover CONSTANT)
    Q_PROPERTY(QColor bookPage MEMBER bookPage CONSTANT)
    Q_PROPERTY(QColor spinnerFallback MEMBER spinnerFallback CONSTANT)
    Q_PROPERTY(QColor shadow MEMBER shadow CONSTANT)
    Q_PROPERTY(QColor barShadow MEMBER barShadow CONSTANT)
    Q_PROPERTY(QColor guideSheet MEMBER guideSheet CONSTANT)
    Q_PROPERTY(QColor pageGlass MEMBER pageGlass CONSTANT)
    Q_PROPERTY(QColor loaderEdge MEMBER loaderEdge CONSTANT)
    Q_PROPERTY(QColor fieldSoft MEMBER fieldSoft CONSTANT)
    Q_PROPERTY(QColor fieldOutline MEMBER fieldOutline CONSTANT)
    Q_PROPERTY(QColor handle MEMBER handle CONSTANT)
    Q_PROPERTY(QColor choiceRing MEMBER choiceRing CONSTANT)
    Q_PROPERTY(QColor choiceFill MEMBER choiceFill CONSTANT)
    Q_PROPERTY(QColor genderHandle MEMBER genderHandle CONSTANT)
    Q_PROPERTY(QColor rowRule MEMBER rowRule CONSTANT)
    Q_PROPERTY(QColor searchFill MEMBER searchFill CONSTANT)
    Q_PROPERTY(QColor rowFill MEMBER rowFill CONSTANT)
    Q_PROPERTY(QColor optionIdle MEMBER optionIdle CONSTANT)
    Q_PROPERTY(QColor tooltipBorder MEMBER tooltipBorder CONSTANT)
    Q_PROPERTY(QColor declensionAccent MEMBER declensionAccent CONSTANT)
    Q_PROPERTY(QColor successText MEMBER successText CONSTANT)
    Q_PROPERTY(QColor warningText MEMBER warningText CONSTANT)
    Q_PROPERTY(QColor codeFill MEMBER codeFill CONSTANT)
    Q_PROPERTY(QColor codeBorder MEMBER codeBorder CONSTANT)
    Q_PROPERTY(QColor panelEnd MEMBER panelEnd CONSTANT)
    Q_PROPERTY(QColor controlFill MEMBER controlFill CONSTANT)
    Q_PROPERTY(QColor faintOutline MEMBER faintOutline CONSTANT)
    Q_PROPERTY(QColor hairline MEMBER hairline CONSTANT)
    Q_PROPERTY(QColor separator MEMBER separator CONSTANT)
    Q_PROPERTY(QColor badgeFill MEMBER badgeFill CONSTANT)
    Q_PROPERTY(QColor divider MEMBER divider CONSTANT)
    Q_PROPERTY(QColor resultOutline MEMBER resultOutline CONSTANT)
    Q_PROPERTY(QColor textSecondary MEMBER textSecondary CONSTANT)
    Q_PROPERTY(QColor textContrast MEMBER textContrast CONSTANT)
    Q_PROPERTY(QColor wordText MEMBER wordText CONSTANT)
    Q_PROPERTY(QColor glassTile MEMBER glassTile CONSTANT)
    Q_PROPERTY(QColor iconButton MEMBER iconButton CONSTANT)
    Q_PROPERTY(QColor avatarFill MEMBER avatarFill CONSTANT)
    Q_PROPERTY(QColor avatarRing MEMBER avatarRing CONSTANT)
    Q_PROPERTY(QColor warningInset MEMBER warningInset CONSTANT)
    Q_PROPERTY(QColor blankFill MEMBER blankFill CONSTANT)
    Q_PROPERTY(QColor articleEdge MEMBER articleEdge CONSTANT)
    Q_PROPERTY(QColor podiumBadge MEMBER podiumBadge CONSTANT)
    Q_PROPERTY(QColor termsEdge MEMBER termsEdge CONSTANT)
    Q_PROPERTY(QColor strokeFaint MEMBER strokeFaint CONSTANT)
    Q_PROPERTY(QColor wordTileEdge MEMBER wordTileEdge CONSTANT)
    Q_PROPERTY(QColor guideEdge MEMBER guideEdge CONSTANT)
    Q_PROPERTY(QColor loadingVeil MEMBER loadingVeil CONSTANT)
    Q_PROPERTY(QColor fieldPlain MEMBER fieldPlain CONSTANT)
    Q_PROPERTY(QColor frameEdge MEMBER frameEdge CONSTANT)
    Q_PROPERTY(QColor glassFill MEMBER glassFill CONSTANT)
    Q_PROPERTY(QColor glassEdge MEMBER glassEdge CONSTANT)
    Q_PROPERTY(QColor panelEdge MEMBER panelEdge CONSTANT)
    Q_PROPERTY(QColor barEdge MEMBER barEdge CONSTANT)
    Q_PROPERTY(QColor matchFill MEMBER matchFill CONSTANT)
    Q_PROPERTY(QColor itemFill MEMBER itemFill CONSTANT)

public:
    static const ThemeTones &of(bool dark);

    QColor card; // cards and panels on a page
    QColor scaffold; // a page's own background
    QColor text; // body text and titles
    QColor textSoft; // body text that is a little softer in the dark
    QColor textMuted; // secondary text
    QColor textEmphasis; // text that stands out from the body: a row's title, a chosen line
    QColor textNote; // secondary text of the query and word-list pages
    QColor textMeta; // the details under a dictionary entry
    QColor textTitle; // titles of dialogs, cards and fields
    QColor textHeading; // headings of the feedback sheets
    QColor emptyTitle; // large text of the empty states
    QColor textInput; // text typed into a field
    QColor textSubtle; // sheet titles and loading lines
    QColor textBody; // body text of a dialog
    QColor textFaint; // faint notes
    QColor hint; // hints and idle icons
    QColor placeholder; // a field's placeholder
    QColor loadingText; // the loading animation's caption
    QColor idle; // an icon or outline that is not switched on
    QColor tabIdle; // a tab that is not the current one
    QColor announcementText; // accented text of the announcements
    QColor analysisIcon; // icons of the analysis pages
    QColor wordAccent; // words in a list and their tags
    QColor cautionText; // a caution: a hint that warns, and its box
    QColor recordingAccent; // the recordings' accent
    QColor errorText; // error lines
    QColor loadError; // a failed load's line on a tab
    QColor fieldError; // an error under a field of a form
    QColor sheet; // sheets and the query page's cards
    QColor panel; // panels inside a card
    QColor entryPanel; // a panel of a dictionary entry
    QColor outline; // outlines of cards
    QColor fieldBorder; // borders of search fields
    QColor fieldFill; // fills of search fields
    QColor chip; // chips
    QColor optionFill; // an option in a list
    QColor skeleton; // skeleton placeholders
    QColor skeletonCard; // skeleton cards
    QColor rule; // thin rules
    QColor quote; // quotes in an announcement
    QColor quoteText; // text of a quote
    QColor neutralChip; // a neutral chip
    QColor surfacePlain; // a plain surface
    QColor emptyFill; // the empty state's fill
    QColor editorFill; // a text editor's fill
    QColor matchIdle; // a matching card not yet played
    QColor locked; // a milestone not yet reached
    QColor helpAccent; // the help centre's accent
    QColor devChip; // developer page: a plain box
    QColor infoFill; // a box of information
    QColor infoBorder; // the border of a box of information
    QColor successFill; // a box of success
    QColor successBorder; // the border of a box of success
    QColor pill; // filter pills
    QColor pillBorder; // the border of a filter pill
    QColor pillText; // the text of a filter pill
    QColor tableFrame; // the frame of a table
    QColor tableHeader; // a table's header row
    QColor aboutTop; // the About page's gradient, top
    QColor aboutBottom; // the About page's gradient, bottom
    QColor inviteTop; // the invitation card's gradient, top
    QColor inviteMiddle; // the invitation card's gradient, middle
    QColor inviteBottom; // the invitation card's gradient, bottom
    QColor celebrationTop; // the milestone dialog's gradient, top
    QColor celebrationBottom; // the milestone dialog's gradient, bottom
    QColor celebrationTrack; // the milestone dialog's progress track
    QColor backgroundTop; // the app background's gradient, top
    QColor backgroundMiddle; // the app background's gradient, middle
    QColor backgroundBottom; // the app background's gradient, bottom
    QColor bookCover; // the drawn book's cover
    QColor bookPage; // the drawn book's pages
    QColor spinnerFallback; // the spinner without a scheme colour
    QColor shadow; // shadows of cards, at the opacity of their place
    QColor barShadow; // the app bar's shadow, at the opacity of its theme
    QColor guideSheet; // the far end of the guide's sheet
    QColor pageGlass; // glass over a page
    QColor loaderEdge; // the edge of the search's loading panel
    QColor fieldSoft; // a soft field of a form
    QColor fieldOutline; // the outline of a form's field
    QColor handle; // a sheet's handle and thin separators
    QColor choiceRing; // the ring of a choice not taken
    QColor choiceFill; // a choice not taken
    QColor genderHandle; // the gender sheet's handle
    QColor rowRule; // a rule between rows
    QColor searchFill; // the selector's search field
    QColor rowFill; // a row of a list
    QColor optionIdle; // an option of the feedback sheet
    QColor tooltipBorder; // a tooltip's border
    QColor declensionAccent; // the declension page's accent as text and marks
    QColor successText; // green status text (a high stress certainty)
    QColor warningText; // orange status text
    QColor codeFill; // the box an invite code sits in
    QColor codeBorder; // its frame
    QColor panelEnd; // the far end of a panel's gradient that starts at the card colour
    QColor controlFill; // a faint button face on a panel (the walkman's skip buttons)
    QColor faintOutline; // a faint outline over anything (the walkman's waves)
    QColor hairline; // the hairline border of an analysis card
    QColor separator; // a thin separator between panes, a strip's border
    QColor badgeFill; // a small neutral badge
    QColor divider; // lines between the rows of a table
    QColor resultOutline; // the outline of a section of results
    QColor textSecondary; // a secondary line of text at reduced strength
    QColor textContrast; // text and icons at full contrast (the app bar's title)
    QColor wordText; // a word that can be tapped
    QColor glassTile; // a tile or pill of glass on a tinted header or card
    QColor iconButton; // the face of a square button on a page header
    QColor avatarFill; // the round face of a logo or avatar
    QColor avatarRing; // the ring around an avatar
    QColor warningInset; // a box inside a warning card
    QColor blankFill; // an empty blank of a sentence
    QColor articleEdge; // the edge of an article's card
    QColor podiumBadge; // the badge under a place on the podium
    QColor termsEdge; // the edge of the terms page's panels
    QColor strokeFaint; // a faint drawn stroke
    QColor wordTileEdge; // the edge of a word tile to be placed
    QColor guideEdge; // the edge of the guide's card
    QColor loadingVeil; // a veil over a page while it loads
    QColor fieldPlain; // a plain field of a form
    QColor frameEdge; // the edge of a framed card
    QColor glassFill; // frosted glass, and a search field on it
    QColor glassEdge; // the edge of frosted glass
    QColor panelEdge; // the edge of a frosted panel
    QColor barEdge; // the edge of the app bar
    QColor matchFill; // a matching card at rest
    QColor itemFill; // an item of a list of recordings

    bool operator==(const ThemeTones &) const = default;
};
