// The attendance sheet window (see F_FeuillePresenceAG.h).
#include "yearend/partners/qt/F_FeuillePresenceAG.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"
#include "ui/qt/editeur/DocumentRTFQt.h"
#include "yearend/partners/EditionAsEtatAssocies.h"
#include "yearend/partners/FeuillePresenceAG.h"
#include "yearend/partners/qt/F_EditionFeuillePresenceAG.h"
#include "yearend/partners/qt/OutilsAssociesQt.h"

namespace kel {

namespace {

QString Q(const std::string& T) { return QString::fromStdString(T); }

// A count field: digits only, an emptied one becomes "0" when left.
class TEditCompte : public QLineEdit {
public:
  using QLineEdit::QLineEdit;

protected:
  // The zero is set before the base handler runs, so whatever reacts to the end of editing reads
  // "0" and not an empty text.
  void focusOutEvent(QFocusEvent* Event) override {
    if (text().isEmpty()) setText("0");
    QLineEdit::focusOutEvent(Event);
  }
};

// Accepts 0 to 999999, as the length is limited to 6 digits. The pattern also lets the field be
// empty while typing; TEditCompte restores the zero on leaving. The validator is owned by the
// field and goes with it.
QLineEdit* EditCompte(QWidget* Parent, const char* Nom) {
  auto* e = new TEditCompte("0", Parent);
  e->setObjectName(Nom);
  e->setMaxLength(6);
  e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), e));
  return e;
}

TKELTable& Parametres() { return *DataModuleBDDCompta().TablePARAMETRE(); }

// The settings row is shared: a refused store is cancelled, so that the next store of the row by another feature
// does not carry the text along.
void EcrireTextePiedStocke(const std::string& Texte) {
  // The row has to be in edit mode before its field is assigned.
  KELBdd::EditerEnreg(Parametres());
  Parametres().FieldByName("PAR_FP_TEXTE").SetAsString(KELMemo::Formater(Texte));
  KELBdd::ValiderOuAnnulerEnreg(Parametres());
}

}  // namespace

// The close query is answered by ConfirmerFermeture, which also stores the pending input; a false
// answer keeps the window open.
TFormFeuillePresenceAG::TFormFeuillePresenceAG(QWidget* Parent) : TFicheBDD(Parent) {
  Construire();
  OnCloseQuery = [this](TKELFormAbstraite&, bool& Fermer) { Fermer = ConfirmerFermeture(); };
}

// Defined here, where the print form held by FEdition is a complete type and can be destroyed.
TFormFeuillePresenceAG::~TFormFeuillePresenceAG() = default;

// Builds the widgets and their connections only. The rows, labels and texts come from
// AfficherFeuille, which must run before the buttons are used because their actions work on
// FTable.
void TFormFeuillePresenceAG::Construire() {
  setObjectName("FormFeuillePresenceAG");
  setWindowTitle(QString::fromUtf8("Feuille de présence - Assemblée Générale"));
  setMinimumSize(760, 400);
  // The decimal point key types the decimal separator (the shares of the grid).
  GererTouchePoint = true;
  Onglets = new QTabWidget(this);
  Onglets->setObjectName("Onglets");
  PageAssocies = new QWidget(Onglets);
  PageTexte = new QWidget(Onglets);
  Onglets->addTab(PageAssocies, QString::fromUtf8("Associés"));
  Onglets->addTab(PageTexte, "Texte de pied");

  EditPouvoirs = EditCompte(PageAssocies, "EditPouvoirs");
  EditFormulaires = EditCompte(PageAssocies, "EditFormulaires");
  EditDateDecision = new QLineEdit(PageAssocies);
  EditDateDecision->setObjectName("EditDateDecision");
  // With this mask a blank field reads as "//", not as an empty text, so DateSaisie judges the
  // date by its conversion and not by emptiness.
  EditDateDecision->setInputMask("99/99/9999;_");
  GrillePresence = new TDBGrid(PageAssocies);
  GrillePresence->setObjectName("GrillePresence");
  // The grid is tied to the source now, while the dataset is attached to that source later, in
  // AfficherFeuille.
  GrillePresence->SetDataSource(&FSource);
  // The filter sees the cell editors appear as children of the viewport; see eventFilter.
  GrillePresence->viewport()->installEventFilter(this);
  BitBtnAjouter = associesqt::Bouton(PageAssocies, "BitBtnAjouter", "&Ajouter");
  BitBtnSupprimer = associesqt::Bouton(PageAssocies, "BitBtnSupprimer", "&Supprimer");
  // The pointers are taken by reference because the lambda creates the two labels and stores them
  // in the members passed. The titles get their text in AppliquerLibelles.
  const auto total = [this](QLabel*& Titre, QLabel*& Valeur, const char* Nom) {
    Titre = new QLabel(PageAssocies);
    Titre->setObjectName(QString("LabelTitre") + Nom);
    Valeur = new QLabel(PageAssocies);
    Valeur->setObjectName(QString("LabelTotal") + Nom);
    Valeur->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  };
  total(LabelTitreActionnaires, LabelTotalActionnaires, "Actionnaires");
  total(LabelTitreMandats, LabelTotalMandats, "Mandats");
  total(LabelTitreRepresentees, LabelTotalRepresentees, "Representees");
  total(LabelTitreDetenues, LabelTotalDetenues, "Detenues");

  auto* champs = new QFormLayout;
  champs->addRow("Nombre de pouvoirs :", EditPouvoirs);
  champs->addRow("Nombre de formulaires de vote par correspondance :", EditFormulaires);
  champs->addRow(QString::fromUtf8("Date de décision :"), EditDateDecision);
  auto* lignes = new QHBoxLayout;
  lignes->addWidget(BitBtnAjouter);
  lignes->addWidget(BitBtnSupprimer);
  lignes->addStretch();
  auto* totaux = new QFormLayout;
  totaux->addRow(LabelTitreActionnaires, LabelTotalActionnaires);
  totaux->addRow(LabelTitreMandats, LabelTotalMandats);
  totaux->addRow(LabelTitreRepresentees, LabelTotalRepresentees);
  totaux->addRow(LabelTitreDetenues, LabelTotalDetenues);
  lignes->addLayout(totaux);
  auto* pageAssocies = new QVBoxLayout(PageAssocies);
  pageAssocies->addLayout(champs);
  pageAssocies->addWidget(GrillePresence, 1);
  pageAssocies->addLayout(lignes);

  RichEditPied = new QTextEdit(PageTexte);
  RichEditPied->setObjectName("RichEditPied");
  BitBtnInserer = associesqt::Bouton(PageTexte, "BitBtnInserer", "&Insérer");
  MenuInserer = new QMenu(BitBtnInserer);
  // Menu caption, then the code inserted. The codes stay as written in the stored text and are
  // given values only in the print, by RemplacerChampsPresence, so a code renamed here must be
  // renamed there and in texts already stored.
  const std::pair<const char*, const char*> champsPied[] = {
      {"Nombre de pouvoirs", "[NbPouvoirs]"},
      {"Nombre de formulaires de vote par correspondance", "[NbFormulaires]"},
      {"Nombre total de mandats", "[NbTotalMandats]"},
      {"Nombre d'actionnaires présents", "[NbActionnaires]"},
      {"Nombre total d'actions représentées", "[NbTotalActionsRepresentes]"},
      {"Nombre total d'actions détenues", "[NbTotalActionsDetenues]"},
  };
  for (const auto& [libelle, code] : champsPied) {
    const QString c = code;
    // The code goes in at the cursor and replaces the selection if there is one. Each action keeps
    // its own copy of it, independent of the local table.
    MenuInserer->addAction(QString::fromUtf8(libelle), this, [this, c] { RichEditPied->textCursor().insertText(c); });
  }
  BitBtnInserer->setMenu(MenuInserer);
  BitBtnDefaut = associesqt::Bouton(PageTexte, "BitBtnDefaut", "Par défaut");
  // The formatting bar of the foot text.
  BarrePied = new TBarreMiseEnPage(PageTexte);
  BarrePied->setObjectName("BarrePied");
  BarrePied->SetListeBouton({TBoutonToolBar::BtPolice, TBoutonToolBar::BtGras, TBoutonToolBar::BtItalique, TBoutonToolBar::BtSouligne,
                             TBoutonToolBar::BtSeparateur1, TBoutonToolBar::BtGauche, TBoutonToolBar::BtCentrer, TBoutonToolBar::BtDroite,
                             TBoutonToolBar::BtSeparateur4, TBoutonToolBar::BtTaille, TBoutonToolBar::BtCouleur, TBoutonToolBar::BtPuces,
                             TBoutonToolBar::BtNumeros, TBoutonToolBar::BtRetraitMoins, TBoutonToolBar::BtRetraitPlus});
  // The bar acts on the editor given here, so RichEditPied must already exist.
  BarrePied->SetRichEditValide(RichEditPied);
  auto* barre = new QHBoxLayout;
  barre->addWidget(BarrePied);
  barre->addWidget(BitBtnInserer);
  barre->addWidget(BitBtnDefaut);
  barre->addStretch();
  auto* pageTexte = new QVBoxLayout(PageTexte);
  pageTexte->addLayout(barre);
  pageTexte->addWidget(RichEditPied, 1);

  BitBtnEdition = associesqt::Bouton(this, "BitBtnEdition", "&Edition");
  BitBtnFermer = associesqt::Bouton(this, "BitBtnFermer", "&Fermer");
  auto* bas = new QHBoxLayout;
  bas->addStretch();
  bas->addWidget(BitBtnEdition);
  bas->addWidget(BitBtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(Onglets, 1);
  principal->addLayout(bas);

  connect(BitBtnAjouter, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Ajouter(); }); });
  connect(BitBtnSupprimer, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Supprimer(); }); });
  connect(BitBtnDefaut, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { TexteParDefaut(); }); });
  connect(BitBtnEdition, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Editer(); }); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { close(); });
  resize(900, 520);
  // Comes last, once all the widgets exist.
  ApresCreation();
}

// Prepares the window for display: the temporary table is refilled, reopened and bound to the
// grid, then the wording, date, foot text and totals are set. The order matters, as the labels
// depend on FActions and the totals on the refilled table.
bool TFormFeuillePresenceAG::AfficherFeuille() {
  // On a second call the table is closed before its rows are replaced underneath it.
  if (FTable && FTable->Active()) FTable->Close();
  // Keeps the number returned by the fill; Ajouter continues from it.
  FNumeroAssoc = RemplirTablePresence();
  FTable = KELBdd::CreerTable(DataModuleBDDCommun().DatabaseTEMP(), "TMP_PRESENCE", "PrimaryKey", false, mcComplet);
  FTable->SetName("TablePresence");
  // The totals follow each stored or deleted row, so neither Ajouter nor Supprimer recomputes
  // them. A value still being typed counts only after the post.
  FTable->AfterPost = [this](TMemTable&) { CalculerTotaux(); };
  FTable->AfterDelete = [this](TMemTable&) { CalculerTotaux(); };
  FSource.SetDataSet(FTable.get());
  FTable->Open();
  // The share columns right-aligned, as amounts.
  for (const char* c : {"PRE_NBACTION_DETENU", "PRE_NBACTION_REPRESENTE"}) FTable->FieldByName(c).SetAlignment(taRightJustify);
  FActions = DossierSocieteParActions();
  AppliquerLibelles();
  const TDateTime date = LireDateDecisionPresence();
  // A date of 0 means none is known and leaves the field blank.
  EditDateDecision->setText(date > 0 ? Q(KELFormater::Date(date)) : QString());
  ChargerTextePied();
  CalculerTotaux();
  return true;
}

// Blocks until the window is closed. AfficherFeuille must have been called before, since the
// actions use FTable without testing it.
int TFormFeuillePresenceAG::Montrer() { return ExecuterModal(*this); }

void TFormFeuillePresenceAG::showEvent(QShowEvent* Event) { TFicheBDD::showEvent(Event); }

// The columns are still missing at the first resizes, before AppliquerLibelles, hence the test.
// The other columns and margins count for 690 pixels: a width of 900 gives the name 210, and at
// 760 the minimum of 100 applies instead of 70.
void TFormFeuillePresenceAG::resizeEvent(QResizeEvent* Event) {
  TFicheBDD::resizeEvent(Event);
  // The name column takes what the other columns leave.
  if (!GrillePresence->Columns().empty()) GrillePresence->setColumnWidth(0, std::max(100, width() - 690));
}

// A cell editor is created only when a cell is edited, so it can't be given the filter in advance.
// It is caught when added to the viewport, and its events then pass through TFicheBDD::eventFilter
// too, like those of the window's own fields.
bool TFormFeuillePresenceAG::eventFilter(QObject* Objet, QEvent* Event) {
  if (Event->type() == QEvent::ChildAdded && Objet == GrillePresence->viewport())
    if (auto* editeur = qobject_cast<QWidget*>(static_cast<QChildEvent*>(Event)->child())) editeur->installEventFilter(this);
  return TFicheBDD::eventFilter(Objet, Event);
}

// Rebuilds the columns and total titles with "actions" or "parts" according to FActions, which
// must be set first.
void TFormFeuillePresenceAG::AppliquerLibelles() {
  const char* mot = FActions ? "actions" : "parts";
  GrillePresence->Columns() = {{"PRE_RS", "Nom ou Raison Sociale"},
                               {"PRE_ADRESSE1", "Adresse1"},
                               {"PRE_ADRESSE2", "Adresse2"},
                               {"PRE_ADRESSE3", "Adresse3"},
                               {"PRE_NBACTION_DETENU", std::string("Nb ") + mot + " détenues"},
                               {"PRE_NBMANDAT", "Nb mandats"},
                               {"PRE_NBACTION_REPRESENTE", std::string("Nb ") + mot + " représentées"}};
  // Same formula as in resizeEvent, needed here because replacing the columns loses the width set
  // by the last resize. Change both together.
  GrillePresence->Columns()[0].Largeur = std::max(100, width() - 690);
  GrillePresence->AppliquerColonnes();
  LabelTitreActionnaires->setText(FActions ? "Total actionnaires" : QString::fromUtf8("Total associés"));
  LabelTitreMandats->setText("Total mandats");
  LabelTitreRepresentees->setText(QString::fromUtf8(FActions ? "Total actions représentées" : "Total parts représentées"));
  LabelTitreDetenues->setText(QString::fromUtf8(FActions ? "Total actions détenues" : "Total parts détenues"));
}

// Takes the totals from TotauxPresence, the source the print also uses, rather than from the grid.
// Labels are coloured in pairs: the number of rows with the mandates, the shares represented with
// the shares held.
void TFormFeuillePresenceAG::CalculerTotaux() {
  const TTotauxPresence t = TotauxPresence();
  LabelTotalActionnaires->setText(QString::number(t.Lignes));
  LabelTotalMandats->setText(QString::number(t.Mandats));
  LabelTotalRepresentees->setText(associesqt::Montant(t.Representees.EnDouble(), 2));
  LabelTotalDetenues->setText(associesqt::Montant(t.Detenues.EnDouble(), 2));
  // Red where the totals disagree, back to black once they agree again.
  const auto couleur = [](QLabel* L, bool Rouge) { L->setStyleSheet(Rouge ? "color: red" : ""); };
  couleur(LabelTotalActionnaires, t.MandatsDifferents());
  couleur(LabelTotalMandats, t.MandatsDifferents());
  couleur(LabelTotalRepresentees, t.ActionsDifferentes());
  couleur(LabelTotalDetenues, t.ActionsDifferentes());
}

// Adds a row with one mandate and no shares, stored at once so that it appears in the totals.
void TFormFeuillePresenceAG::Ajouter() {
  // A row still being edited is stored first, so its input is kept before the cursor moves to the
  // new one.
  if (FTable->State() == dsEdit || FTable->State() == dsInsert) FTable->Post();
  // The counter only goes up: after a fill that returned 5, the new row gets 6, and the next one 7
  // even if row 6 was deleted meanwhile. Numbers are thus not reused while the window is open.
  ++FNumeroAssoc;
  FTable->Append();
  FTable->FieldByName("PRE_NBMANDAT").SetAsInteger(1);
  FTable->FieldByName("PRE_NBACTION_DETENU").SetAsFloat(0);
  FTable->FieldByName("PRE_NBACTION_REPRESENTE").SetAsFloat(0);
  FTable->FieldByName("PRE_NUMERO").SetAsInteger(FNumeroAssoc);
  // The post triggers CalculerTotaux through AfterPost.
  FTable->Post();
}

// An empty table is answered with a message, since there is no current row to delete. The deletion
// itself refreshes the totals through AfterDelete.
void TFormFeuillePresenceAG::Supprimer() {
  if (FTable->IsEmpty()) {
    AfficherMessage("Aucun enregistrement à supprimer !", mtInformation, mbOKSeul);
    return;
  }
  if (AfficherMessage("Êtes-vous sûr de vouloir supprimer l'enregistrement ?", mtConfirmation, mbYesNo) == mrYes) FTable->Delete();
}

// A text made only of blanks counts as empty. Its RTF would still hold header codes, and
// ChargerTextePied would then not see it as empty and would not bring back the default text.
std::string TFormFeuillePresenceAG::TextePied() const {
  return RichEditPied->toPlainText().trimmed().isEmpty() ? std::string() : TexteRTFDeQt(*RichEditPied->document());
}

// Loads the stored foot text into the editor and records the reference that EnregistrerTextePied
// compares with.
void TFormFeuillePresenceAG::ChargerTextePied() {
  std::string texte = Parametres().FieldByName("PAR_FP_TEXTE").AsString();
  // An empty foot text: the default one, stored.
  if (Trim(texte).empty()) {
    texte = TexteDefautFeuillePresence;
    EcrireTextePiedStocke(texte);
  }
  RichEditPied->clear();
  // Only a text that begins with the RTF mark is read as RTF; anything else is taken as plain
  // text, with its line ends reduced to the single "\n".
  if (texte.rfind("{\\rtf", 0) == 0)
    ChargerTexteRTFQt(*RichEditPied->document(), texte);
  else
    RichEditPied->setPlainText(Q(StringReplace(texte, "\r\n", "\n", rfReplaceAll)));
  // The reference is what the editor gives back, not the stored string. A plain text comes back as
  // RTF, so comparing with the stored form would see a change, and write, even when nothing was
  // typed.
  FTextePiedLu = TextePied();
}

// Returns false when the text is too long, and true when it is stored or needs no storing. It
// shows no message itself.
bool TFormFeuillePresenceAG::EnregistrerTextePied() {
  // A text over the stored size is not written.
  if (!TextePiedAdmis()) return false;
  const std::string texte = TextePied();
  // Written only if it differs both from the text loaded and from the row's present value, which
  // avoids opening the shared settings row for nothing.
  if (texte != FTextePiedLu && texte != Parametres().FieldByName("PAR_FP_TEXTE").AsString()) EcrireTextePiedStocke(texte);
  FTextePiedLu = texte;
  return true;
}

// Any answer but Yes leaves the text as it is. After a Yes the default replaces it and is stored
// immediately, without waiting for the window to close.
void TFormFeuillePresenceAG::TexteParDefaut() {
  if (AfficherMessage("Votre message personnalisé va être supprimé, voulez-vous tout de même continuer?", mtWarning, mbYesNo) != mrYes)
    return;
  RichEditPied->clear();
  RichEditPied->setPlainText(Q(StringReplace(TexteDefautFeuillePresence, "\r\n", "\n", rfReplaceAll)));
  EnregistrerTextePied();
}

// Returns the typed date, or 0 when the text is not a date. A valid date is also stored on the
// way; an invalid one leaves the stored date alone.
TDateTime TFormFeuillePresenceAG::DateSaisie() {
  TDateTime d = 0;
  const std::string t = EditDateDecision->text().toStdString();
  if (!TryStrToDate(t, d)) return 0;
  EcrireDateDecisionPresence(d);
  return d;
}

// Everything the print reads from the database is stored first: the row being edited, because the
// print loads TMP_PRESENCE, and the foot text, because AvantRapport reads PAR_FP_TEXTE. Without
// rows or a valid date a message is shown and nothing is printed.
void TFormFeuillePresenceAG::Editer() {
  if (FTable->State() == dsEdit || FTable->State() == dsInsert) FTable->Post();
  EnregistrerTextePied();
  if (FTable->IsEmpty()) {
    AfficherMessage(MsgAucunAssociePresence, mtInformation, mbOKSeul);
    return;
  }
  const TDateTime date = DateSaisie();
  if (date == 0) {
    AfficherMessage(MsgAucuneDateDecision, mtInformation, mbOKSeul);
    // The page is brought to the front before the focus is given, as the date field may be on the
    // hidden tab.
    Onglets->setCurrentWidget(PageAssocies);
    EditDateDecision->setFocus();
    return;
  }
  // An emptied count becomes 0 only when its field loses the focus; this covers a print started
  // without that.
  for (QLineEdit* e : {EditPouvoirs, EditFormulaires})
    if (e->text().isEmpty()) e->setText("0");
  // Created at the first print and kept for the next ones; its data is reloaded each time by
  // AvantRapport.
  if (!FEdition) FEdition = std::make_unique<TFormEditionFeuillePresenceAG>();
  // The date and counts are handed over before the preview, which prints them and puts the counts
  // into the foot text.
  FEdition->AfficherFeuille(date, EditPouvoirs->text().toStdString(), EditFormulaires->text().toStdString());
  FEdition->Previsualiser();
}

// Tells whether the foot text fits the stored size. The check is made on the same RTF that
// EnregistrerTextePied would write, formatting codes included, not on the visible characters.
bool TFormFeuillePresenceAG::TextePiedAdmis() const {
  // Its rich text is never shorter than its characters: a text already too long is not converted.
  if (RichEditPied->document()->characterCount() > 1000000) return false;
  return KELRichText::VerifierTailleRichText(TextePied());
}

// Decides whether the window may close. With an admissible text, the pending row, foot text and
// date are stored and it closes without a question.
bool TFormFeuillePresenceAG::ConfirmerFermeture() {
  if (TextePiedAdmis()) {
    // The table is tested because the window can be closed before AfficherFeuille has created it.
    if (FTable && (FTable->State() == dsEdit || FTable->State() == dsInsert)) FTable->Post();
    EnregistrerTextePied();
    // Called for its storing effect only; the result is ignored, so a missing or invalid date does
    // not prevent closing.
    DateSaisie();
    return true;
  }
  // For a text that is too long, Yes closes without writing it, and any other answer returns to
  // the window so that it can be shortened.
  if (AfficherMessage(MsgTexteTropLongPresence, mtWarning, mbYesNo) != mrYes) return false;
  // Reloads the settings row from the database, so the window leaves it with its stored values.
  DataModuleBDDCompta().TablePARAMETRE()->Refresh();
  return true;
}

}  // namespace kel
