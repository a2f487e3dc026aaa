/*
 * Lets the user pick a watermark from a grid of painted panels and edit the rows of the TAMPON
 * table. In the editor the controls are not bound to the table: AfficherLigne copies the current
 * row into them, and Enregistrer compares them with the row and posts the differences. Moving,
 * searching, adding and closing therefore go through Enregistrer first and stop when it refuses.
 * The font and colour differ: ChoisirPolice writes them straight into the row, which stays in edit
 * state until it is stored or cancelled.
 */
#include "reports/ui/U_FormsTampons.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

#include "data/U_KELQuery.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_UtilsEditeur.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TFormAjoutEnreg.h"
#include "ui/qt/ThemeQt.h"

namespace kel {

namespace {

QString TexteQtTampon(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Qt accepts only point sizes above zero, hence the floor of 1. The style letters are turned into
// flags, which are then tested one by one.
QFont PoliceTampon(const std::string& Fonte, int32_t Taille, const std::string& Style) {
  QFont f(TexteQtTampon(Fonte));
  f.setPointSize(std::max(1, Taille));
  const uint8_t s = LettresEnStyle(Style);
  f.setBold(s & fsGras);
  f.setItalic(s & fsItalique);
  f.setUnderline(s & fsSouligne);
  f.setStrikeOut(s & fsBarre);
  return f;
}

// Collects the codes first, then loads each definition by its code. A code that LireTampon cannot
// load is left out, so the result may be shorter than the table.
std::vector<TDefinitionTampon> LireTampons(const std::string& Alias) {
  std::vector<TDefinitionTampon> r;
  TKELQuery q;
  q.SetDatabaseName(Alias);
  q.SetSQL("SELECT TAM_CODE FROM TAMPON ORDER BY TAM_CODE");
  q.Open();
  std::vector<std::string> codes;
  for (q.First(); !q.Eof(); q.Next()) codes.push_back(q.FieldByName("TAM_CODE").AsString());
  for (const std::string& c : codes) {
    TDefinitionTampon d;
    if (LireTampon(c, d, Alias)) r.push_back(d);
  }
  return r;
}

}  // namespace

// Under the default rounding mode a half goes to the even neighbour: 14 gives 7, 13 (6.5) gives 6
// and 15 (7.5) gives 8.
int32_t TailleDemiTampon(int32_t Taille) { return static_cast<int32_t>(std::nearbyint(Taille / 2.0)); }

// Paints one panel of the choice grid with the text at half size. The watermark's angle and page
// position play no part here. The painter's state is saved and restored, so the caller keeps its
// own pen, brush and font.
void DessinerPanneauTampon(QPainter& p, const QRect& Panneau, const TDefinitionTampon& t) {
  p.save();
  p.setPen(QColor(192, 192, 192));
  p.setBrush(Qt::NoBrush);
  // A one-pixel outline extends one pixel beyond the rectangle's width and height, so both are
  // reduced to keep the border inside the panel.
  p.drawRect(Panneau.adjusted(0, 0, -1, -1));
  const QString texte = t.Libelle.empty() ? QString("(Vide)") : TexteQtTampon(t.Libelle);
  p.setFont(PoliceTampon(t.Fonte, TailleDemiTampon(t.Taille), t.Style));
  const QFontMetrics m(p.font());
  const int x = Panneau.left() + Panneau.width() / 2 - m.horizontalAdvance(texte) / 2;
  // drawText expects the baseline, so the ascent is added to the top of the centred text. In a
  // panel 119 high starting at 0, with a font height of 12 and an ascent of 9, y is 59 - 6 + 9 =
  // 62.
  const int y = Panneau.top() + Panneau.height() / 2 - m.height() / 2 + m.ascent();
  // The grey copy goes first, one pixel right and down, so the coloured text covers all but its
  // edge.
  if (t.Relief) {
    p.setPen(QColor(128, 128, 128));
    p.drawText(x + 1, y + 1, texte);
  }
  p.setPen(CouleurQt(t.Couleur));
  p.drawText(x, y, texte);
  p.restore();
}

// The definitions are read once, here, so the grid does not follow changes made to the table while
// it is open.
TFormChoixTampon::TFormChoixTampon(const std::string& Alias, QWidget* Parent) : QDialog(Parent) {
  setWindowTitle(QString::fromUtf8("Choix d'un filigrane"));
  auto* disposition = new QVBoxLayout(this);
  FGrille = new QListWidget(this);
  FGrille->setViewMode(QListView::IconMode);
  FGrille->setIconSize(QSize(129, 119));
  FGrille->setGridSize(QSize(133, 123));
  FGrille->setMovement(QListView::Static);
  // Wide enough for three cells per row: 399 pixels of cells, both frame edges and 24 more.
  FGrille->setFixedWidth(3 * 133 + 2 * FGrille->frameWidth() + 24);
  disposition->addWidget(FGrille);
  FTampons = LireTampons(Alias);
  for (const TDefinitionTampon& t : FTampons) {
    QPixmap panneau(129, 119);
    panneau.fill(Qt::white);
    QPainter p(&panneau);
    DessinerPanneauTampon(p, panneau.rect(), t);
    // The painter must release the pixmap before the icon takes it.
    p.end();
    auto* item = new QListWidgetItem(QIcon(panneau), QString(), FGrille);
    // The items have no text, so the code travels as user data, and CodeCourant reads it back from
    // there.
    item->setData(Qt::UserRole, TexteQtTampon(t.Code));
  }
  // With the first item current, OK without a click returns that one. Only an empty grid leaves no
  // current item.
  if (FGrille->count()) FGrille->setCurrentRow(0);
  auto* boutons = new QDialogButtonBox(this);
  QPushButton* ok = boutons->addButton(QString::fromUtf8("&OK"), QDialogButtonBox::AcceptRole);
  ok->setDefault(true);
  boutons->addButton(QString::fromUtf8("&Annuler"), QDialogButtonBox::RejectRole);
  disposition->addWidget(boutons);
  connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(FGrille, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { accept(); });
}

std::string TFormChoixTampon::CodeCourant() const {
  const QListWidgetItem* i = FGrille->currentItem();
  return i ? i->data(Qt::UserRole).toString().toStdString() : std::string();
}

// Code is cleared before the dialog runs, so a cancel leaves it empty. A true result can also come
// with an empty Code when the grid had nothing to choose.
bool ChoisirTampon(std::string& Code, const std::string& Alias) {
  TFormChoixTampon f(Alias);
  Code.clear();
  if (f.exec() != QDialog::Accepted) return false;
  Code = f.CodeCourant();
  return true;
}

TFormParamTampon::TFormParamTampon(const std::string& Alias, QWidget* Parent)
    : QDialog(Parent), FTable(std::make_unique<TKELTable>()) {
  setWindowTitle(QString::fromUtf8("Paramétrage des filigranes"));
  auto* grille = new QGridLayout(this);
  FCode = new QLineEdit(this);
  FCode->setReadOnly(true);
  FLibelle = new QLineEdit(this);
  FAngle = new QSpinBox(this);
  FAngle->setRange(-360, 360);
  grille->addWidget(new QLabel("Code", this), 0, 0);
  grille->addWidget(FCode, 0, 1);
  grille->addWidget(new QLabel(QString::fromUtf8("Libellé"), this), 1, 0);
  grille->addWidget(FLibelle, 1, 1);
  grille->addWidget(new QLabel("Angle", this), 2, 0);
  grille->addWidget(FAngle, 2, 1);
  // This order ties each check box to its column: AfficherLigne and ColonnesPlaces list the
  // columns in the same sequence, with CENTRE matching TAM_MILIEU. A change in one place must be
  // made in all three.
  const char* places[] = {"HG", "HD", "BG", "BD", "CENTRE"};
  auto* position = new QHBoxLayout;
  position->addWidget(new QLabel("Position sur la page", this));
  for (int i = 0; i < 5; ++i) {
    FPlaces[i] = new QCheckBox(places[i], this);
    position->addWidget(FPlaces[i]);
  }
  grille->addLayout(position, 3, 0, 1, 2);
  FRelief = new QCheckBox("Relief", this);
  FArrierePlan = new QCheckBox(QString::fromUtf8("Arrière plan"), this);
  FArrierePlan->setToolTip(QString::fromUtf8("Cette fonctionnalité n'est pas disponible pour les états de détail"));
  grille->addWidget(FRelief, 4, 0);
  grille->addWidget(FArrierePlan, 4, 1);
  FApercu = new TXLabel(this);
  FApercu->setText(QString::fromUtf8("Aperçu"));
  grille->addWidget(FApercu, 5, 0, 1, 2);
  FLibellePolice = new QLabel(QString::fromUtf8("Times New Roman (14)"), this);
  grille->addWidget(FLibellePolice, 6, 0);
  auto* commandes = new QHBoxLayout;
  auto bouton = [&](const char* texte, auto action) {
    auto* b = new QPushButton(QString::fromUtf8(texte), this);
    connect(b, &QPushButton::clicked, this, action);
    commandes->addWidget(b);
  };
  auto* navigation = new QHBoxLayout;
  const std::pair<const char*, TTypeDeplacement> deplacements[] = {
      {"Premier enregistrement", tdFirst}, {"Enregistrement précédent", tdPrior},
      {"Enregistrement suivant", tdNext}, {"Dernier enregistrement", tdLast}};
  const char* fleches[] = {"|<", "<", ">", ">|"};
  for (int i = 0; i < 4; ++i) {
    auto* b = new QPushButton(fleches[i], this);
    b->setToolTip(QString::fromUtf8(deplacements[i].first));
    // Push buttons in a dialog are auto-default, so without this Enter could trigger a move to
    // another row.
    b->setAutoDefault(false);
    // Copied by value into the lambda, because the array is gone once the constructor returns.
    const TTypeDeplacement d = deplacements[i].second;
    connect(b, &QPushButton::clicked, this, [this, d] { Deplacer(d); });
    navigation->addWidget(b);
  }
  navigation->addStretch();
  grille->addLayout(navigation, 8, 0, 1, 2);
  bouton("Fonte et couleur...", [this] { ChoisirPolice(); });
  bouton("&Chercher...", [this] {
    std::string code;
    // Stores first so that the choice grid, which reads the table, shows the current row as
    // edited. Chercher tries again and does not move if the row is refused.
    Enregistrer();
    if (ChoisirTampon(code, FTable->DatabaseName())) Chercher(code);
  });
  bouton("&Ajouter...", [this] { Ajouter(); });
  bouton("&Supprimer...", [this] { Supprimer(); });
  bouton("A&nnuler", [this] { AnnulerModification(); });
  bouton("&Fermer", [this] { close(); });
  grille->addLayout(commandes, 7, 0, 1, 2);
  // textEdited fires for typing only, not for setText, which is why AfficherLigne sets the preview
  // text itself.
  for (QLineEdit* e : {FLibelle})
    connect(e, &QLineEdit::textEdited, this,
            [this] { FApercu->setText(FLibelle->text().isEmpty() ? QString("(Vide)") : FLibelle->text()); });
  // toggled and valueChanged fire only when the value really changes, so AfficherLigne also pushes
  // the relief and angle to the preview directly.
  connect(FRelief, &QCheckBox::toggled, this, [this](bool v) { FApercu->SetRelief(v); });
  connect(FAngle, qOverload<int>(&QSpinBox::valueChanged), this, [this](int v) { FApercu->SetAngle(v); });

  FTable->SetDatabaseName(Alias);
  FTable->SetTableName("TAMPON");
  FTable->SetIndexName("PrimaryKey");
  FTable->Open();
  // F7 and F8 move through the rows as the navigator does (keyPressEvent): a refused store stops the move.
  FClavier = new TGestionClavier(this);
  AfficherLigne();
  FLibelle->setFocus();
}

void TFormParamTampon::showEvent(QShowEvent* Evenement) {
  QDialog::showEvent(Evenement);
  FLibelle->setFocus();
  // An empty table leads straight to adding a row. The call is queued so that the window is up
  // before the code dialog opens over it. If no row results, the window closes through the base
  // reject, as there is nothing to store.
  if (FTable->Active() && FTable->RecordCount() == 0)
    QMetaObject::invokeMethod(this, [this] {
      Ajouter();
      if (FTable->RecordCount() == 0) QDialog::reject();
    }, Qt::QueuedConnection);
}

void TFormParamTampon::keyPressEvent(QKeyEvent* Evenement) {
  TTypeDeplacement d;
  // d is filled in by DeplacementTouche and used only when it reports a movement key.
  if (DeplacementTouche(Evenement->key(), Evenement->modifiers() & Qt::ShiftModifier, d)) {
    Deplacer(d);
    return;
  }
  QDialog::keyPressEvent(Evenement);
}

// Escape and the close button both end up here, so a row that Enregistrer refuses keeps the window
// open.
void TFormParamTampon::reject() {
  if (!Enregistrer()) return;
  QDialog::reject();
}

// The row is stored before the cursor leaves it. A refused store leaves both the cursor and the
// controls where they are, so the input can be corrected.
void TFormParamTampon::Deplacer(TTypeDeplacement Deplacement) {
  if (!FTable->Active() || !Enregistrer()) return;
  switch (Deplacement) {
    case tdFirst: FTable->First(); break;
    case tdPrior: FTable->Prior(); break;
    case tdNext: FTable->Next(); break;
    case tdLast: FTable->Last(); break;
  }
  AfficherLigne();
}

// Cancel drops a font change already written to the row. Edits in the controls may exist while the
// table is still browsing, so the row is shown again in either case.
void TFormParamTampon::AnnulerModification() {
  if (!FTable->Active()) return;
  if (FTable->State() != dsBrowse) FTable->Cancel();
  AfficherLigne();
}

TFormParamTampon::~TFormParamTampon() {
  // An exception leaving a destructor would end the program, so errors are caught here. Post
  // writes only what is already in the row, such as a font choice, and not the contents of the
  // controls.
  try {
    if (FTable->Active()) {
      if (FTable->State() != dsBrowse) FTable->Post();
      FTable->Close();
    }
  } catch (...) {
  }
}

// Copies the current row into the controls, the font members and the preview. Every change of row
// or cancelled edit must end here, otherwise Modifie would compare old controls with a different
// row. With no row, the controls keep what they showed.
void TFormParamTampon::AfficherLigne() {
  if (!FTable->Active() || FTable->RecordCount() == 0) return;
  auto texte = [&](const char* c) { return FTable->FieldByName(c).AsString(); };
  FCode->setText(TexteQtTampon(texte("TAM_CODE")));
  FLibelle->setText(TexteQtTampon(texte("TAM_LIB")));
  FAngle->setValue(FTable->FieldByName("TAM_ANGLE").AsInteger());
  const char* places[] = {"TAM_HG", "TAM_HD", "TAM_BG", "TAM_BD", "TAM_MILIEU"};
  for (int i = 0; i < 5; ++i) FPlaces[i]->setChecked(FTable->FieldByName(places[i]).AsBoolean());
  FRelief->setChecked(FTable->FieldByName("TAM_RELIEF").AsBoolean());
  FArrierePlan->setChecked(FTable->FieldByName("TAM_ARR_PLAN").AsBoolean());
  Fonte = texte("TAM_FONTE");
  TailleFonte = FTable->FieldByName("TAM_TAILLE").AsInteger();
  Couleur = FTable->FieldByName("TAM_COULEUR").AsInteger();
  Style = texte("TAM_STYLE");
  AfficherPolice();
  FApercu->SetAngle(FAngle->value());
  FApercu->SetRelief(FRelief->isChecked());
  FApercu->setText(FLibelle->text().isEmpty() ? QString("(Vide)") : FLibelle->text());
}

// Shows the font at its full size, unlike the choice grid, which halves it.
void TFormParamTampon::AfficherPolice() {
  FApercu->setFont(PoliceTampon(Fonte, TailleFonte, Style));
  QPalette palette = FApercu->palette();
  palette.setColor(QPalette::WindowText, CouleurQt(Couleur));
  FApercu->setPalette(palette);
  FLibellePolice->setText(TexteQtTampon(Fonte + " (" + std::to_string(TailleFonte) + ")"));
}

namespace {
// Qt's dialogs: the font (with underline and strike-out), then its colour.
class TDialoguePoliceQt : public IDialoguePoliceTampon {
public:
  explicit TDialoguePoliceQt(QWidget* Parent) : FParent(Parent) {}
  // Cancelling the font dialog changes nothing and returns false. Cancelling only the colour
  // dialog still accepts the font and keeps the previous colour.
  bool Choisir(std::string& Fonte, int32_t& Taille, std::string& Style, TColor& Couleur) override {
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, PoliceTampon(Fonte, Taille, Style), FParent,
                                         QString::fromUtf8("Fonte et couleur"), QFontDialog::ScalableFonts);
    if (!ok) return false;
    const QColor c = QColorDialog::getColor(CouleurQt(Couleur), FParent, QString::fromUtf8("Fonte et couleur"));
    Fonte = f.family().toStdString();
    // pointSize is -1 for a font sized in pixels; the previous size is then kept.
    Taille = f.pointSize() > 0 ? f.pointSize() : Taille;
    uint8_t s = 0;
    if (f.bold()) s |= fsGras;
    if (f.italic()) s |= fsItalique;
    if (f.underline()) s |= fsSouligne;
    if (f.strikeOut()) s |= fsBarre;
    Style.clear();
    StyleEnLettres(s, Style);
    if (c.isValid()) Couleur = CouleurDepuisQt(c);
    return true;
  }

private:
  QWidget* FParent;
};
}  // namespace

// The dialog works on copies, so a cancel leaves the members and the row untouched. An accepted
// choice goes into the row but is not posted: Enregistrer stores it later, and AnnulerModification
// undoes it.
void TFormParamTampon::ChoisirPolice() {
  if (!FTable->Active() || FTable->RecordCount() == 0) return;
  std::string fonte = Fonte, style = Style;
  int32_t taille = TailleFonte;
  TColor couleur = Couleur;
  TDialoguePoliceQt qt(this);
  // A dialog supplied through DialoguePolice takes the place of Qt's.
  IDialoguePoliceTampon& dialogue = DialoguePolice ? *DialoguePolice : static_cast<IDialoguePoliceTampon&>(qt);
  if (!dialogue.Choisir(fonte, taille, style, couleur)) return;
  // The row may still be in edit state from an earlier font choice.
  if (FTable->State() == dsBrowse) FTable->Edit();
  FTable->FieldByName("TAM_FONTE").SetAsString(fonte);
  FTable->FieldByName("TAM_TAILLE").SetAsInteger(taille);
  FTable->FieldByName("TAM_STYLE").SetAsString(style);
  FTable->FieldByName("TAM_COULEUR").SetAsInteger(couleur);
  Fonte = fonte;
  TailleFonte = taille;
  Style = style;
  Couleur = couleur;
  AfficherPolice();
}

namespace {
const char* const ColonnesPlaces[] = {"TAM_HG", "TAM_HD", "TAM_BG", "TAM_BD", "TAM_MILIEU"};
}  // namespace

// Any state other than browsing counts as a change, because a font choice lives in the row and no
// control would reveal it. Otherwise the controls are compared with the stored fields one by one.
bool TFormParamTampon::Modifie() const {
  if (!FTable->Active() || FTable->RecordCount() == 0) return false;
  if (FTable->State() != dsBrowse) return true;
  auto& t = *FTable;
  if (FLibelle->text().toStdString() != t.FieldByName("TAM_LIB").AsString()) return true;
  if (FAngle->value() != t.FieldByName("TAM_ANGLE").AsInteger()) return true;
  for (int i = 0; i < 5; ++i)
    if (FPlaces[i]->isChecked() != t.FieldByName(ColonnesPlaces[i]).AsBoolean()) return true;
  return FRelief->isChecked() != t.FieldByName("TAM_RELIEF").AsBoolean() ||
         FArrierePlan->isChecked() != t.FieldByName("TAM_ARR_PLAN").AsBoolean();
}

// Returns true when the row is stored or had no change, and false after telling the user which
// mandatory value is missing. On false, callers must not leave the row.
bool TFormParamTampon::Enregistrer() {
  if (!Modifie()) return true;
  if (Fonte.empty()) {
    KelMessageDlg::Afficher("La fonte est obligatoire !", mtWarning, mbOKSeul);
    return false;
  }
  if (FLibelle->text().isEmpty()) {
    KelMessageDlg::Afficher("Le libellé est obligatoire !", mtWarning, mbOKSeul);
    return false;
  }
  // Only what the controls changed: a value they cannot show (an empty place, a NULL flag) stays as stored.
  auto& t = *FTable;
  // After a font choice the row is already being edited, and its pending values are posted
  // together with those of the controls.
  if (t.State() == dsBrowse) t.Edit();
  if (FLibelle->text().toStdString() != t.FieldByName("TAM_LIB").AsString())
    t.FieldByName("TAM_LIB").SetAsString(FLibelle->text().toStdString());
  if (FAngle->value() != t.FieldByName("TAM_ANGLE").AsInteger()) t.FieldByName("TAM_ANGLE").SetAsInteger(FAngle->value());
  auto booleen = [&t](const char* Colonne, bool Valeur) {
    if (Valeur != t.FieldByName(Colonne).AsBoolean()) t.FieldByName(Colonne).SetAsBoolean(Valeur);
  };
  for (int i = 0; i < 5; ++i) booleen(ColonnesPlaces[i], FPlaces[i]->isChecked());
  booleen("TAM_RELIEF", FRelief->isChecked());
  booleen("TAM_ARR_PLAN", FArrierePlan->isChecked());
  t.Post();
  return true;
}

namespace {
// The base data form's key dialog on the code.
class TSaisieCodeDialogue : public ISaisieCodeTampon {
public:
  explicit TSaisieCodeDialogue(QWidget* Parent) : FParent(Parent) {}
  // An empty string means the dialog was cancelled. Codes are limited to 16 characters.
  std::string DemanderCode() override {
    TFormAjoutEnreg dialogue(FParent);
    dialogue.LabelClePrimaire->setText("Code");
    dialogue.MaskEditClePrimaire->setMaxLength(16);
    if (ExecuterModal(dialogue) != QDialog::Accepted) return {};
    return dialogue.CodeSaisi();
  }

private:
  QWidget* FParent;
};
}  // namespace

// Stores the current row, asks for a code and creates a complete row at once, ready to be edited
// in the controls. An empty code abandons the addition without a message.
void TFormParamTampon::Ajouter() {
  if (!Enregistrer()) return;
  TSaisieCodeDialogue dialogue(this);
  std::string code = SaisieCode ? SaisieCode->DemanderCode() : dialogue.DemanderCode();
  // Upper case is applied before the duplicate search, so "brouillon" is looked up and stored as
  // "BROUILLON". The unsigned char matters because toupper is undefined for negative values.
  std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  if (code.empty()) return;
  // A successful Locate has moved the cursor to the existing row, so that row is shown before the
  // message.
  if (FTable->Active() && FTable->RecordCount() > 0 && FTable->Locate("TAM_CODE", {Variant(code)}, 0)) {
    AfficherLigne();
    KelMessageDlg::Afficher("Code déjà existant !", mtWarning, mbOKSeul);
    return;
  }
  FTable->Append();
  FTable->FieldByName("TAM_CODE").SetAsString(code);
  // The code doubles as the first label and a font is always given, so the new row already meets
  // both checks in Enregistrer. The font is the one last shown, if any.
  FTable->FieldByName("TAM_LIB").SetAsString(code);
  FTable->FieldByName("TAM_FONTE").SetAsString(Fonte.empty() ? "Times New Roman" : Fonte);
  FTable->FieldByName("TAM_TAILLE").SetAsInteger(14);
  // Posted immediately, so the row exists when showEvent counts the records again.
  FTable->Post();
  AfficherLigne();
}

void TFormParamTampon::Supprimer() {
  if (!FTable->Active()) return;
  if (FTable->RecordCount() == 0) {
    KelMessageDlg::Afficher("Il n'y a plus d'enregistrement à supprimer !", mtWarning, mbOKSeul);
    return;
  }
  // Rows whose code starts with "#" are predefined; they can be edited here but not deleted.
  if (FTable->FieldByName("TAM_CODE").AsString().starts_with("#")) {
    KelMessageDlg::Afficher("Tampon prédéfini, impossible de le supprimer !", mtWarning, mbOKSeul);
    return;
  }
  // The base data form's question.
  if (KelMessageDlg::Afficher("Etes-vous sûr ?", mtWarning, mbYesNo) != mrYes) return;
  // Drops a pending font change first, since the row is about to go.
  if (FTable->State() != dsBrowse) FTable->Cancel();
  FTable->Delete();
  AfficherLigne();
}

// Throws when the code is absent. If the current row cannot be stored, it returns without
// searching, and the message has already come from Enregistrer.
void TFormParamTampon::Chercher(const std::string& Code) {
  if (!Enregistrer()) return;
  if (!FTable->Locate("TAM_CODE", {Variant(Code)}, 0)) throw Exception("Filigrane non trouvé");
  AfficherLigne();
}

}  // namespace kel
