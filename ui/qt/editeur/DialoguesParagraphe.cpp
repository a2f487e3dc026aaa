// The editor's paragraph and tabs dialogs (see DialoguesParagraphe.h).
#include "ui/qt/editeur/DialoguesParagraphe.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "foundation/DocumentRTF.h"
#include "ui/qt/ElementsDialogue.h"
#include "ui/qt/editeur/DocumentRTFQt.h"

namespace kel {

namespace {

// Document pixels are 96 an inch.
constexpr double PixelsParCm = 96.0 / 2.54;

// Rounds to the hundredth that the fields display: 100 px is 2.6458 cm and gives 2.65.
double CmDePixels(double px) { return std::round(px / PixelsParCm * 100.0) / 100.0; }
// Does not round, so 2.65 cm gives about 100.16 px: a distance shown and applied unchanged can
// move by a fraction of a pixel.
double PixelsDeCm(double cm) { return cm * PixelsParCm; }

// A figure read in the program's number format, whatever the machine's: shown with the comma, typed with the comma
// or the keypad's point.
class TChampNombre : public QDoubleSpinBox {
public:
  // Fixes the locale on the field itself so that the decimal sign doesn't follow the system. Group
  // separators are left out of the displayed figure.
  explicit TChampNombre(QWidget* Parent) : QDoubleSpinBox(Parent) {
    QLocale francais(QLocale::French, QLocale::France);
    francais.setNumberOptions(QLocale::OmitGroupSeparator);
    setLocale(francais);
  }
  // Texte is the text being edited, so the replacement shows as the user types. One character
  // replaces one, which leaves Position correct.
  QValidator::State validate(QString& Texte, int& Position) const override {
    Texte.replace('.', ',');
    return QDoubleSpinBox::validate(Texte, Position);
  }
  // Makes the same replacement as validate(), on a copy because the text is const here, so that
  // both read a point the same way.
  double valueFromText(const QString& Texte) const override { return QDoubleSpinBox::valueFromText(QString(Texte).replace('.', ',')); }
};

QDoubleSpinBox* ChampCm(QWidget* parent, const char* nom, double min, double valeur) {
  auto* e = new TChampNombre(parent);
  e->setObjectName(QString::fromLatin1(nom));
  e->setDecimals(2);
  e->setRange(min, 50.0);
  e->setSingleStep(0.1);
  e->setSuffix(QStringLiteral(" cm"));
  e->setValue(valeur);
  return e;
}

// The names follow the numeric order of QTextOption::TabType (left, right, centre, delimiter),
// which is not the order of ComboType. A left stop at 100 px reads "2,65 cm  Gauche".
QString LibelleTabulation(const QTextOption::Tab& t) {
  static const char* const types[] = {"Gauche", "Droite", "Centrée", "Décimale"};
  return QLocale(QLocale::French).toString(CmDePixels(t.position), 'f', 2) + QStringLiteral(" cm  ") +
         QString::fromUtf8(types[std::clamp(static_cast<int>(t.type), 0, 3)]);
}

}  // namespace

// The cursor is taken by value, so the caller's own selection is left as it was. A null cursor has
// no document and nothing happens. Blocks are visited in document order from the one holding the
// selection's start to the one holding its end, both included.
void PourChaqueParagraphe(QTextCursor Curseur, const std::function<void(QTextBlockFormat&)>& Changer) {
  QTextDocument* doc = Curseur.document();
  if (!doc) return;
  QTextBlock bloc = doc->findBlock(Curseur.selectionStart());
  const QTextBlock dernier = doc->findBlock(Curseur.selectionEnd());
  // Groups the block changes so that a single undo reverts them; it must be paired with
  // endEditBlock() after the loop.
  Curseur.beginEditBlock();
  for (; bloc.isValid(); bloc = bloc.next()) {
    QTextCursor c(bloc);
    // Changer works on a copy of the block's present format because setBlockFormat() replaces the
    // whole format. Starting from an empty one would drop what Changer doesn't set, such as list
    // membership, tab stops or custom border properties.
    QTextBlockFormat f = bloc.blockFormat();
    Changer(f);
    c.setBlockFormat(f);
    // Tested after the change so that the last block is changed too.
    if (bloc == dernier) break;
  }
  Curseur.endEditBlock();
}

// Shows the values of Format once; the document is untouched until Appliquer() runs. The entries
// of both combo boxes are matched by index there, so their order must change in both places
// together.
TDialogueParagraphe::TDialogueParagraphe(QWidget* Parent, const QTextBlockFormat& Format) : QDialog(Parent) {
  setObjectName(QStringLiteral("DialogueParagraphe"));
  setWindowTitle(QStringLiteral("Paragraphe"));
  auto* forme = new QFormLayout;
  ComboAlignement = new QComboBox(this);
  ComboAlignement->setObjectName(QStringLiteral("ComboAlignement"));
  ComboAlignement->addItems({QStringLiteral("Gauche"), QStringLiteral("Centré"), QStringLiteral("Droite"),
                             QStringLiteral("Justifié")});
  // The mask removes the vertical flags. A format with no horizontal flag falls through to index
  // 0, "Gauche".
  const Qt::Alignment a = Format.alignment() & Qt::AlignHorizontal_Mask;
  ComboAlignement->setCurrentIndex((a & Qt::AlignHCenter) ? 1 : (a & Qt::AlignRight) ? 2 : (a & Qt::AlignJustify) ? 3 : 0);
  EditRetraitGauche = ChampCm(this, "EditRetraitGauche", 0, CmDePixels(Format.leftMargin()));
  EditRetraitDroit = ChampCm(this, "EditRetraitDroit", 0, CmDePixels(Format.rightMargin()));
  // The lower bound is negative so that a hanging indent, with the first line left of the others,
  // can be entered.
  EditPremiereLigne = ChampCm(this, "EditPremiereLigne", -50, CmDePixels(Format.textIndent()));
  EditEspaceAvant = ChampCm(this, "EditEspaceAvant", 0, CmDePixels(Format.topMargin()));
  EditEspaceApres = ChampCm(this, "EditEspaceApres", 0, CmDePixels(Format.bottomMargin()));
  ComboInterligne = new QComboBox(this);
  ComboInterligne->setObjectName(QStringLiteral("ComboInterligne"));
  ComboInterligne->addItems({QStringLiteral("Simple"), QStringLiteral("Au moins"), QStringLiteral("Exactement")});
  const int type = Format.lineHeightType();
  // Other height types, proportional ones included, are shown as "Simple", and Appliquer() then
  // writes single spacing.
  ComboInterligne->setCurrentIndex(type == QTextBlockFormat::MinimumHeight ? 1 : type == QTextBlockFormat::FixedHeight ? 2 : 0);
  // The height is converted just for the two types that store pixels. For a proportional type
  // lineHeight() is a percentage and would make a meaningless distance.
  EditInterligne = ChampCm(this, "EditInterligne", 0, ComboInterligne->currentIndex() ? CmDePixels(Format.lineHeight()) : 0);
  // Set by hand because the signal is connected after the index was chosen and so has not fired
  // for it.
  EditInterligne->setEnabled(ComboInterligne->currentIndex() != 0);
  connect(ComboInterligne, &QComboBox::currentIndexChanged, this, [this](int i) { EditInterligne->setEnabled(i != 0); });
  forme->addRow(QStringLiteral("Alignement :"), ComboAlignement);
  forme->addRow(QStringLiteral("Retrait à gauche :"), EditRetraitGauche);
  forme->addRow(QStringLiteral("Retrait à droite :"), EditRetraitDroit);
  forme->addRow(QStringLiteral("Première ligne :"), EditPremiereLigne);
  forme->addRow(QStringLiteral("Espacement avant :"), EditEspaceAvant);
  forme->addRow(QStringLiteral("Espacement après :"), EditEspaceApres);
  forme->addRow(QStringLiteral("Interligne :"), ComboInterligne);
  forme->addRow(QStringLiteral("De :"), EditInterligne);
  QDialogButtonBox* boutons = BoutonsDialogue(this, "Annuler");
  auto* l = new QVBoxLayout(this);
  l->addLayout(forme);
  l->addWidget(boutons);
}

void TDialogueParagraphe::Appliquer(QTextCursor Curseur) const {
  // In the order of ComboAlignement's entries, not of the Qt flags. The clamp below turns an index
  // of -1 (no entry chosen) into 0, left.
  static const Qt::Alignment alignements[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
  const Qt::Alignment alignement = alignements[std::clamp(ComboAlignement->currentIndex(), 0, 3)];
  const int interligne = ComboInterligne->currentIndex();
  // The lambda refers to locals and fields, which is fine because PourChaqueParagraphe calls it
  // before returning. The fields set here replace those of each paragraph, so paragraphs that
  // differed end up alike in them.
  PourChaqueParagraphe(Curseur, [&](QTextBlockFormat& f) {
    f.setAlignment(alignement);
    f.setLeftMargin(PixelsDeCm(EditRetraitGauche->value()));
    f.setRightMargin(PixelsDeCm(EditRetraitDroit->value()));
    f.setTextIndent(PixelsDeCm(EditPremiereLigne->value()));
    f.setTopMargin(PixelsDeCm(EditEspaceAvant->value()));
    f.setBottomMargin(PixelsDeCm(EditEspaceApres->value()));
    // A line height of zero would squash the lines: it reads as single spacing.
    if (interligne == 0 || EditInterligne->value() <= 0) f.setLineHeight(0, QTextBlockFormat::SingleHeight);
    else f.setLineHeight(PixelsDeCm(EditInterligne->value()),
                         interligne == 1 ? QTextBlockFormat::MinimumHeight : QTextBlockFormat::FixedHeight);
  });
}

// Works on its own copy of the stops. Row i of ListeTabulations stands for FTabulations[i], which
// is why the handlers that change the list finish with Afficher(). The document changes when
// Appliquer() is called.
TDialogueTabulations::TDialogueTabulations(QWidget* Parent, const QList<QTextOption::Tab>& Tabulations)
    : QDialog(Parent), FTabulations(Tabulations) {
  setObjectName(QStringLiteral("DialogueTabulations"));
  setWindowTitle(QStringLiteral("Tabulations"));
  ListeTabulations = new QListWidget(this);
  ListeTabulations->setObjectName(QStringLiteral("ListeTabulations"));
  EditPosition = ChampCm(this, "EditPosition", 0, 0);
  ComboType = new QComboBox(this);
  ComboType->setObjectName(QStringLiteral("ComboType"));
  ComboType->addItems({QStringLiteral("Gauche"), QStringLiteral("Centrée"), QStringLiteral("Droite"),
                       QStringLiteral("Décimale")});
  BoutonDefinir = new QPushButton(QStringLiteral("&Définir"), this);
  BoutonDefinir->setObjectName(QStringLiteral("BoutonDefinir"));
  BoutonSupprimer = new QPushButton(QStringLiteral("&Supprimer"), this);
  BoutonSupprimer->setObjectName(QStringLiteral("BoutonSupprimer"));
  BoutonToutSupprimer = new QPushButton(QStringLiteral("&Tout supprimer"), this);
  BoutonToutSupprimer->setObjectName(QStringLiteral("BoutonToutSupprimer"));
  connect(ListeTabulations, &QListWidget::currentRowChanged, this, [this](int i) {
    BoutonSupprimer->setEnabled(i >= 0);
    // Row -1 means that no row is current. The upper test keeps the index valid if the signal
    // comes while the list and FTabulations differ in length.
    if (i < 0 || i >= FTabulations.size()) return;
    EditPosition->setValue(CmDePixels(FTabulations[i].position));
    const QTextOption::TabType t = FTabulations[i].type;
    // Translates by name, since Qt numbers right before centre and the combo box lists centre
    // before right.
    ComboType->setCurrentIndex(t == QTextOption::CenterTab ? 1 : t == QTextOption::RightTab ? 2 : t == QTextOption::DelimiterTab ? 3 : 0);
  });
  connect(BoutonDefinir, &QPushButton::clicked, this, [this] {
    // Same order as ComboType's entries, so that its index picks the type.
    static const TTypeTabulationRTF types[] = {TTypeTabulationRTF::Gauche, TTypeTabulationRTF::Centre,
                                               TTypeTabulationRTF::Droite, TTypeTabulationRTF::Decimale};
    // Through the document's twips, so that what is shown is what the file keeps.
    std::vector<TTabulationRTF> v = TabulationsDeQt(FTabulations);
    // An inch is 1440 twips and 2.54 cm: 1.25 cm is 708.66 and is rounded to 709 twips.
    AjouterTabulation(v, {static_cast<int32_t>(std::lround(EditPosition->value() * 1440.0 / 2.54)),
                          types[std::clamp(ComboType->currentIndex(), 0, 3)]});
    // Takes back the whole converted list, not just the new stop, so positions are those twips
    // turned back into pixels.
    FTabulations = TabulationsQt(v);
    Afficher();
  });
  connect(BoutonSupprimer, &QPushButton::clicked, this, [this] {
    const int i = ListeTabulations->currentRow();
    if (i < 0 || i >= FTabulations.size()) return;
    // Removing by row relies on the list showing the stops in the order of FTabulations.
    FTabulations.removeAt(i);
    Afficher();
  });
  connect(BoutonToutSupprimer, &QPushButton::clicked, this, [this] {
    FTabulations.clear();
    Afficher();
  });
  auto* saisie = new QFormLayout;
  saisie->addRow(QStringLiteral("Position :"), EditPosition);
  saisie->addRow(QStringLiteral("Alignement :"), ComboType);
  auto* actions = new QVBoxLayout;
  actions->addLayout(saisie);
  actions->addWidget(BoutonDefinir);
  actions->addWidget(BoutonSupprimer);
  actions->addWidget(BoutonToutSupprimer);
  actions->addStretch();
  auto* haut = new QHBoxLayout;
  haut->addWidget(ListeTabulations);
  haut->addLayout(actions);
  QDialogButtonBox* boutons = BoutonsDialogue(this, "Annuler");
  auto* l = new QVBoxLayout(this);
  l->addLayout(haut);
  l->addWidget(boutons);
  // Stops read from a file come in any order: show them sorted like those added here.
  FTabulations = TabulationsQt(TabulationsDeQt(FTabulations));
  Afficher();
}

// Rebuilds the list from FTabulations. No row is current afterwards, so the delete button is
// disabled until a stop is chosen again.
void TDialogueTabulations::Afficher() {
  ListeTabulations->clear();
  for (const QTextOption::Tab& t : FTabulations) ListeTabulations->addItem(LibelleTabulation(t));
  BoutonSupprimer->setEnabled(false);
}

// Sets the complete list on each paragraph; an empty list leaves them without stops of their own.
void TDialogueTabulations::Appliquer(QTextCursor Curseur) const {
  PourChaqueParagraphe(Curseur, [this](QTextBlockFormat& f) { f.setTabPositions(FTabulations); });
}

// ---- Borders -----------------------------------------------------------------------------------------------

TDialogueBordures::TDialogueBordures(QWidget* Parent, const QTextBlockFormat& Format) : QDialog(Parent) {
  setObjectName(QStringLiteral("DialogueBordures"));
  setWindowTitle(QStringLiteral("Bordures et trames"));
  // For a paragraph without borders this is a default TBorduresRTF, so the width and distance
  // fields start from its defaults.
  const TBorduresRTF b = BorduresDeBloc(Format);
  // Makes a check box owned by the dialog. The label is decoded as UTF-8 because it may hold
  // accents, while object names are plain Latin-1.
  const auto cote = [this](const char* nom, const char* texte, bool valeur) {
    auto* c = new QCheckBox(QString::fromUtf8(texte), this);
    c->setObjectName(QString::fromLatin1(nom));
    c->setChecked(valeur);
    return c;
  };
  CaseHaut = cote("CaseHaut", "En haut", b.Haut);
  CaseBas = cote("CaseBas", "En bas", b.Bas);
  CaseGauche = cote("CaseGauche", "À gauche", b.Gauche);
  CaseDroite = cote("CaseDroite", "À droite", b.Droite);
  CaseEntre = cote("CaseEntre", "Entre les paragraphes", b.Entre);
  // Makes a preset button: cotes is the state given to the four outer sides and entre the one
  // given to the line between paragraphs. It just ticks boxes, which can still be changed one by
  // one before the dialog is accepted.
  const auto bouton = [this](const char* nom, const char* texte, bool cotes, bool entre) {
    auto* p = new QPushButton(QString::fromUtf8(texte), this);
    p->setObjectName(QString::fromLatin1(nom));
    // Buttons in a QDialog are auto-default otherwise, and Enter could then press a preset instead
    // of accepting.
    p->setAutoDefault(false);
    // cotes and entre are captured by value because the click comes long after this lambda has
    // returned.
    connect(p, &QPushButton::clicked, this, [this, cotes, entre] {
      for (QCheckBox* c : {CaseHaut, CaseBas, CaseGauche, CaseDroite}) c->setChecked(cotes);
      CaseEntre->setChecked(entre);
    });
    return p;
  };
  BoutonAucune = bouton("BoutonAucune", "Aucune", false, false);
  BoutonEncadre = bouton("BoutonEncadre", "Encadré", true, false);
  BoutonToutes = bouton("BoutonToutes", "Toutes", true, true);
  EditLargeur = new TChampNombre(this);
  EditLargeur->setObjectName(QStringLiteral("EditLargeur"));
  EditLargeur->setDecimals(2);
  EditLargeur->setRange(0.25, 6.0);
  EditLargeur->setSingleStep(0.25);
  EditLargeur->setSuffix(QStringLiteral(" pt"));
  // The width is stored in twentieths of a point: 15 shows as 0.75 pt. A value outside 0.25 to 6
  // is clamped by the range set above.
  EditLargeur->setValue(b.Largeur / 20.0);
  // The distance is stored in twips, taken as 567 to the centimetre: 113 gives 0.199 and shows as
  // 0.20.
  EditEspacement = ChampCm(this, "EditEspacement", 0, std::round(b.Espace / 567.0 * 100.0) / 100.0);
  // Narrows the 50 cm bound set by ChampCm; a larger value already in the field is brought down to
  // 2.
  EditEspacement->setMaximum(2.0);

  auto* types = new QHBoxLayout;
  for (QPushButton* p : {BoutonAucune, BoutonEncadre, BoutonToutes}) types->addWidget(p);
  auto* forme = new QFormLayout;
  forme->addRow(QStringLiteral("Largeur du trait :"), EditLargeur);
  forme->addRow(QStringLiteral("Distance du texte :"), EditEspacement);
  QDialogButtonBox* boutons = BoutonsDialogue(this);
  auto* l = new QVBoxLayout(this);
  l->addLayout(types);
  for (QCheckBox* c : {CaseHaut, CaseBas, CaseGauche, CaseDroite, CaseEntre}) l->addWidget(c);
  l->addLayout(forme);
  l->addWidget(boutons);
}

void TDialogueBordures::Appliquer(QTextCursor Curseur) const {
  // Reverses the constructor's conversions, with rounding: 0.75 pt gives 15 again, and 0.20 cm
  // gives 113.4, stored as 113.
  const int largeur = static_cast<int>(std::lround(EditLargeur->value() * 20));
  const int espace = static_cast<int>(std::lround(EditEspacement->value() * 567));
  PourChaqueParagraphe(Curseur, [&](QTextBlockFormat& f) {
    // Starts from the paragraph's own borders so that the colour, which the dialog doesn't offer,
    // is carried over.
    TBorduresRTF b = BorduresDeBloc(f);
    b.Haut = CaseHaut->isChecked();
    b.Bas = CaseBas->isChecked();
    b.Gauche = CaseGauche->isChecked();
    b.Droite = CaseDroite->isChecked();
    b.Entre = CaseEntre->isChecked();
    b.Largeur = largeur;
    b.Espace = espace;
    // With no side ticked, DefinirBordures removes the border properties, width and distance
    // included.
    DefinirBordures(f, b);
  });
}

// Works on each paragraph's own sides, so paragraphs with different borders can stay different.
// With top and bottom present (3) and Cotes = 1, Ajouter keeps 3, Retirer leaves 2 and Remplacer
// gives 1. Width, distance and colour come from BorduresDeBloc, hence from the defaults where
// there was no border.
void ChangerBordures(QTextCursor Curseur, int Cotes, TModeBordures Mode) {
  PourChaqueParagraphe(Curseur, [&](QTextBlockFormat& f) {
    TBorduresRTF b = BorduresDeBloc(f);
    const auto mettre = [&](bool& cote, int bit) {
      const bool donne = (Cotes & bit) != 0;
      cote = Mode == TModeBordures::Remplacer ? donne : (Mode == TModeBordures::Ajouter ? cote || donne : cote && !donne);
    };
    // The bits are those that DefinirBordures stores and BorduresDeBloc reads; toolbar callers
    // pass the same ones.
    mettre(b.Haut, 1);
    mettre(b.Bas, 2);
    mettre(b.Gauche, 4);
    mettre(b.Droite, 8);
    mettre(b.Entre, 16);
    DefinirBordures(f, b);
  });
}

}  // namespace kel
