// The quantity units' windows (see F_Unite.h).
#include "accounting/qt/F_Unite.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <utility>
#include <vector>

#include "accounting/Unites.h"
#include "foundation/Conversions.h"
#include "data/KELBdd.h"
#include "foundation/log/U_KELException.h"
#include "foundation/KelMessageDlg.h"
#include "accounting/qt/OutilsComptesQt.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ChoixEnregListe.h"

namespace kel {

namespace {


// The four bound edits start with four decimals. AfficherUnite and ChoisirDecimales later adjust
// the two quantity edits to the unit's decimals, while the two price edits keep this setting for
// every unit.
TEditMonnaie* EditBorne(QWidget* Parent, const char* Nom) {
  auto* e = new TEditMonnaie(Parent);
  e->setObjectName(Nom);
  e->QuatreDecimales = true;
  return e;
}

// A null bound reads as zero, so a caller that must tell null from a stored zero has to test
// IsNull itself, as ValiderUnite does before it compares amounts.
Currency Borne(const TField& Champ) { return Champ.IsNull() ? Currency() : Currency::DepuisDouble(Champ.AsFloat()); }

// The units' columns in the chooser.
TTitresColonnes TitresUnites() {
  // Passed to the chooser opened by Chercher. The transfer window has its own shorter list, so a
  // column added here doesn't appear there.
  return {{"UN_CODE", "Code"},
          {"UN_LIB", "Libellé"},
          {"UN_CODE2", "Unité secondaire"},
          {"UN_DEC", "Décimales"},
          {"UN_MINQTE", "Quantité mini"},
          {"UN_MAXQTE", "Quantité maxi"},
          {"UN_MINPRIXUNI", "Prix unitaire mini"},
          {"UN_MAXPRIXUNI", "Prix unitaire maxi"}};
}

// The bounds' columns, in the order of the edits.
constexpr std::array<const char*, 4> ChampsBornes{"UN_MINQTE", "UN_MAXQTE", "UN_MINPRIXUNI", "UN_MAXPRIXUNI"};


}  // namespace

// ---- Units --------------------------------------------------------------------------------------------------------

TFormUnite::TFormUnite(QWidget* Parent) : TFicheBDD(Parent) {
  FTable = KELBdd::CreerTable("DB_D_COMPTA", "UNITE", "PrimaryKey", false, mcComplet);
  FTable->SetName("TableUnite");
  FSource.SetDataSet(FTable.get());
  // The bound edits and the decimals buttons are not linked to FSource, so each change of row has
  // to reload them by hand. FAffichage holds this back while ValiderUnite writes, as a reload at
  // that point would overwrite what the user typed.
  FTable->AfterScroll = [this](TMemTable&) {
    if (!FAffichage) AfficherUnite();
  };
  // Writes and deletions both set the flag that showEvent clears and ConfirmerFermeture hands to
  // RecopierUnitesWeb when the window closes.
  FTable->AfterPost = [this](TMemTable&) { FDonneesModifiees = true; };
  FTable->AfterDelete = [this](TMemTable&) { FDonneesModifiees = true; };
  Construire();
  AjouterTable(*FTable);
  AjouterDataSource(FSource);
  // The window closes only when ConfirmerFermeture agrees, so a unit refused by the checks keeps
  // it open.
  OnCloseQuery = [this](TKELFormAbstraite&, bool& Fermer) { Fermer = ConfirmerFermeture(); };
}

// The edits are child widgets, deleted by the QWidget base after this class's members are gone.
// Unlinking them here keeps them from reaching an FSource that no longer exists.
TFormUnite::~TFormUnite() {
  DBEditCode->Lien.SetDataSource(nullptr);
  DBEditLibelle->Lien.SetDataSource(nullptr);
}

void TFormUnite::Construire() {
  setObjectName("FormUnite");
  setWindowTitle(QString::fromUtf8("Gestion des unités"));
  DBEditCode = new TDBEdit(this);
  DBEditCode->setObjectName("DBEditCode");
  // The code is never typed in this edit: it comes from the add prompt, and the edit only shows
  // the row's value.
  DBEditCode->setReadOnly(true);
  DBEditCode->CharCase = ecUpperCase;
  DBEditCode->Lien.SetDataSource(&FSource);
  DBEditCode->Lien.SetDataField("UN_CODE");
  DBEditLibelle = new TDBEdit(this);
  DBEditLibelle->setObjectName("DBEditLibelle");
  DBEditLibelle->setMaxLength(50);
  DBEditLibelle->Lien.SetDataSource(&FSource);
  DBEditLibelle->Lien.SetDataField("UN_LIB");
  EditMinQte = EditBorne(this, "EditMinQte");
  EditMaxQte = EditBorne(this, "EditMaxQte");
  EditMinPrix = EditBorne(this, "EditMinPrix");
  EditMaxPrix = EditBorne(this, "EditMaxPrix");
  auto* decimales = new QGroupBox(QString::fromUtf8("Décimales"), this);
  RadioDec0 = new QRadioButton("0", decimales);
  RadioDec0->setObjectName("RadioDec0");
  RadioDec2 = new QRadioButton("2", decimales);
  RadioDec2->setObjectName("RadioDec2");
  RadioDec4 = new QRadioButton("4", decimales);
  RadioDec4->setObjectName("RadioDec4");
  auto* lDec = new QHBoxLayout(decimales);
  for (QRadioButton* r : {RadioDec0, RadioDec2, RadioDec4}) lDec->addWidget(r);
  // Connected to clicked rather than toggled: Qt does not emit clicked on setChecked, so
  // AfficherUnite can set the buttons for a row without ChoisirDecimales altering the amounts of
  // that row.
  connect(RadioDec0, &QRadioButton::clicked, this, [this] { ChoisirDecimales(0); });
  connect(RadioDec2, &QRadioButton::clicked, this, [this] { ChoisirDecimales(2); });
  connect(RadioDec4, &QRadioButton::clicked, this, [this] { ChoisirDecimales(4); });

  PanelNavigation = new QWidget(this);
  PanelNavigation->setObjectName("PanelNavigation");
  BtnPremier = comptesqt::Bouton(PanelNavigation, "BtnPremier", "|<");
  BtnPrecedent = comptesqt::Bouton(PanelNavigation, "BtnPrecedent", "<");
  BtnSuivant = comptesqt::Bouton(PanelNavigation, "BtnSuivant", ">");
  BtnDernier = comptesqt::Bouton(PanelNavigation, "BtnDernier", ">|");
  auto* lNav = new QHBoxLayout(PanelNavigation);
  lNav->setContentsMargins(0, 0, 0, 0);
  for (QPushButton* b : {BtnPremier, BtnPrecedent, BtnSuivant, BtnDernier}) lNav->addWidget(b);
  // Each action runs inside Executer, so an exception from the table ends in a message and does
  // not escape into Qt's event loop.
  connect(BtnPremier, &QPushButton::clicked, this, [this] { comptesqt::Executer([this] { Deplacer(TDBNavigator::nbFirst); }); });
  connect(BtnPrecedent, &QPushButton::clicked, this, [this] { comptesqt::Executer([this] { Deplacer(TDBNavigator::nbPrior); }); });
  connect(BtnSuivant, &QPushButton::clicked, this, [this] { comptesqt::Executer([this] { Deplacer(TDBNavigator::nbNext); }); });
  connect(BtnDernier, &QPushButton::clicked, this, [this] { comptesqt::Executer([this] { Deplacer(TDBNavigator::nbLast); }); });

  BitBtnChercher = comptesqt::Bouton(this, "BitBtnChercher", "&Chercher...");
  BitBtnAjouter = comptesqt::Bouton(this, "BitBtnAjouter", "&Ajouter...");
  BitBtnSupprimer = comptesqt::Bouton(this, "BitBtnSupprimer", "&Supprimer...");
  BitBtnAnnuler = comptesqt::Bouton(this, "BitBtnAnnuler", "A&nnuler");
  BitBtnTransfert = comptesqt::Bouton(this, "BitBtnTransfert", "&Transfert...");
  BitBtnFermer = comptesqt::Bouton(this, "BitBtnFermer", "&Fermer");
  connect(BitBtnChercher, &QPushButton::clicked, this, [this] { comptesqt::Executer([this] { Chercher(); }); });
  connect(BitBtnAjouter, &QPushButton::clicked, this, [this] { comptesqt::Executer([this] { Ajouter(); }); });
  connect(BitBtnSupprimer, &QPushButton::clicked, this, [this] { comptesqt::Executer([this] { SupprimerUnite(); }); });
  // Cancelling restores the row, but the bounds and the decimals are not linked to it, so
  // AfficherUnite must follow to put the stored values back on screen.
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] {
    comptesqt::Executer([this] {
      Annuler(*FTable);
      AfficherUnite();
    });
  });
  connect(BitBtnTransfert, &QPushButton::clicked, this, [this] { comptesqt::Executer([this] { Transferer(); }); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrOk); });

  auto* grille = new QGridLayout;
  int ligne = 0;
  // Each call takes the next grid row, so the order of the calls below is the order on screen; the
  // decimals box then uses the row after the last field.
  auto ajouter = [&](const char* Libelle, QWidget* Champ) {
    grille->addWidget(new QLabel(QString::fromUtf8(Libelle), this), ligne, 0);
    grille->addWidget(Champ, ligne++, 1);
  };
  ajouter("Code", DBEditCode);
  ajouter("Libellé", DBEditLibelle);
  ajouter("Quantité minimale", EditMinQte);
  ajouter("Quantité maximale", EditMaxQte);
  ajouter("Prix unitaire minimum", EditMinPrix);
  ajouter("Prix unitaire maximum", EditMaxPrix);
  grille->addWidget(decimales, ligne++, 0, 1, 2);
  auto* boutons = new QVBoxLayout;
  for (QPushButton* b : {BitBtnChercher, BitBtnAjouter, BitBtnSupprimer, BitBtnAnnuler, BitBtnTransfert}) boutons->addWidget(b);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  auto* gauche = new QVBoxLayout;
  gauche->addWidget(PanelNavigation);
  gauche->addLayout(grille);
  gauche->addStretch();
  auto* principal = new QHBoxLayout(this);
  principal->addLayout(gauche, 1);
  principal->addLayout(boutons);
  resize(480, 300);
  ApresCreation();
}

// The modified flag covers one showing of the window, so it is cleared before anything can write
// to the table.
void TFormUnite::showEvent(QShowEvent* Event) {
  FDonneesModifiees = false;
  TFicheBDD::showEvent(Event);
  if (FTable->IsEmpty()) {
    // The panel doubles as the mode of the window: AjouterUnite hides it before show() and runs
    // its own prompt, so the first-unit prompt must not open as well. The call is queued so that
    // the prompt opens once this show event has finished, not from inside it.
    if (PanelNavigation->isVisible())
      QMetaObject::invokeMethod(
          this,
          [this] {
            comptesqt::Executer([this] {
              if (AjouterPremierEnreg(*FTable, DBEditCode, false)) Defauts();
            });
          },
          Qt::QueuedConnection);
    return;
  }
  FTable->First();
  AfficherUnite();
}

int TFormUnite::ShowModal() {
  // AjouterUnite may have hidden the panel on this same window, and showEvent relies on it to
  // decide whether to offer a first unit, so it is restored before each modal run.
  PanelNavigation->setVisible(true);
  return ExecuterModal(*this);
}

void TFormUnite::AfficherUnite() {
  if (!FTable->Active()) return;
  // The edits follow the row: a label typed and not written yet is the row's no longer.
  for (TDBEdit* e : {DBEditCode, DBEditLibelle}) {
    e->setModified(false);
    e->Afficher();
  }
  // A table with no rows still has a current unit while one is being inserted. Only an empty table
  // outside insertion shows the default decimals and zero bounds.
  const bool vide = FTable->IsEmpty() && FTable->State() != dsInsert;
  const int dec = vide ? DecimalesUniteDefaut : FTable->FieldByName("UN_DEC").AsInteger();
  RadioDec0->setChecked(dec == 0);
  RadioDec2->setChecked(dec == 2);
  // A stored value other than 0 or 2 falls under the 4 button. A row holding 3, for example, shows
  // 4 checked and its quantities with four decimals, and ValiderUnite compares the choice on
  // screen with the stored value.
  RadioDec4->setChecked(dec != 0 && dec != 2);
  for (TEditMonnaie* e : {EditMinQte, EditMaxQte}) {
    e->SetAffCentimes(dec != 0);
    e->QuatreDecimales = dec != 0 && dec != 2;
  }
  // SetMontant also sets the amount that ValiderUnite later reads back through MontantDonne when
  // the user has not changed the edit. The index pairs ChampsBornes with Bornes(), so both must
  // keep the same order.
  for (size_t i = 0; i < ChampsBornes.size(); ++i) Bornes()[i]->SetMontant(vide ? Currency() : Borne(FTable->FieldByName(ChampsBornes[i])));
}

// Changes only the screen: the row receives the new decimals and quantities at the next
// ValiderUnite. With 0 the decimals are hidden, with 2 they show without the four-decimal mode,
// with 4 both settings are on. Prices do not depend on this choice.
void TFormUnite::ChoisirDecimales(int Decimales) {
  for (TEditMonnaie* e : {EditMinQte, EditMaxQte}) {
    e->SetAffCentimes(Decimales != 0);
    e->QuatreDecimales = Decimales == 4;
    e->SetMontant(QuantiteSelonDecimales(Decimales, e->Montant()));
  }
}

// Fills the current row without posting it, so the row must already accept changes, which is why
// callers run it only after an add has succeeded. AjouterUnite posts right afterwards; elsewhere
// the next ValiderUnite does.
void TFormUnite::Defauts() {
  FTable->FieldByName("UN_DEC").SetAsInteger(DecimalesUniteDefaut);
  for (const char* c : {"UN_MINQTE", "UN_MINPRIXUNI"}) FTable->FieldByName(c).SetAsFloat(BorneMinUniteDefaut().EnDouble());
  for (const char* c : {"UN_MAXQTE", "UN_MAXPRIXUNI"}) FTable->FieldByName(c).SetAsFloat(BorneMaxUniteDefaut().EnDouble());
  AfficherUnite();
}

bool TFormUnite::ValiderUnite() {
  // With no current unit there is nothing to check, and true lets the calling action go on. A
  // first unit still being inserted is checked, although the table counts as empty.
  if (!FTable->Active() || (FTable->IsEmpty() && FTable->State() != dsInsert)) return true;
  // A bound left blank becomes zero rather than null. Valider then has each edit take in its text
  // before Montant is read, which matters when the focus is still in the edit.
  for (TEditMonnaie* e : {EditMinQte, EditMaxQte, EditMinPrix, EditMaxPrix}) {
    if (e->text().trimmed().isEmpty()) e->setText("0,00");
    e->Valider();
  }
  TUnite u;
  u.Libelle = DBEditLibelle->text().trimmed().toStdString();
  u.MinQte = EditMinQte->Montant();
  u.MaxQte = EditMaxQte->Montant();
  u.MinPrix = EditMinPrix->Montant();
  u.MaxPrix = EditMaxPrix->Montant();
  const TRefusUnite refus = ControlerUnite(u);
  if (!refus.Message.empty()) {
    KelMessageDlg::Afficher(refus.Message, mtWarning, mbOKSeul);
    // Brings the user to the field that was refused; a value not tested here leads to the maximum
    // price.
    QWidget* champ = refus.Champ == cuLibelle  ? static_cast<QWidget*>(DBEditLibelle)
                     : refus.Champ == cuMinQte ? static_cast<QWidget*>(EditMinQte)
                     : refus.Champ == cuMaxQte ? static_cast<QWidget*>(EditMaxQte)
                     : refus.Champ == cuMinPrix ? static_cast<QWidget*>(EditMinPrix)
                                                 : static_cast<QWidget*>(EditMaxPrix);
    champ->setFocus();
    return false;
  }
  // Only what differs from the row is written: a bound shown with fewer decimals than it holds, or its text typed
  // back as shown, keeps the amount it was given; a row left as it was is not posted again.
  const int decimales = DecimalesChoisies(RadioDec0->isChecked(), RadioDec2->isChecked());
  std::vector<std::pair<const char*, Currency>> bornes;
  for (size_t i = 0; i < ChampsBornes.size(); ++i) {
    TEditMonnaie* e = Bornes()[i];
    // A bound of 1.2345 shown as 1,23 and left alone yields MontantDonne, 1.2345, which equals the
    // row and is not written. Reading Montant in every case could store the shorter value.
    const Currency valeur = e->MontantChange() ? e->Montant() : e->MontantDonne();
    const TField& champ = FTable->FieldByName(ChampsBornes[i]);
    // The null test comes first because Borne turns null into zero: an unset bound validated at 0
    // would otherwise look unchanged and stay null.
    if (champ.IsNull() || valeur != Borne(champ)) bornes.emplace_back(ChampsBornes[i], valeur);
  }
  // Both sides are compared without surrounding spaces, so a stored label that differs only by
  // padding does not cause a write.
  const bool libelle = u.Libelle != Trim(FTable->FieldByName("UN_LIB").AsString()) || FTable->FieldByName("UN_LIB").IsNull();
  const bool dec = FTable->FieldByName("UN_DEC").IsNull() || FTable->FieldByName("UN_DEC").AsInteger() != decimales;
  // The early exit needs browse state. A row being inserted or edited must still be posted even if
  // nothing differs, for instance a new unit whose bounds were left at their defaults.
  if (FTable->State() == dsBrowse && !libelle && !dec && bornes.empty()) return true;
  FAffichage = true;
  try {
    ModeEdition(*FTable);
    if (libelle) FTable->FieldByName("UN_LIB").SetAsString(u.Libelle);
    if (dec) FTable->FieldByName("UN_DEC").SetAsInteger(decimales);
    for (const auto& [c, valeur] : bornes) FTable->FieldByName(c).SetAsFloat(valeur.EnDouble());
    Valider(*FTable);
    // Done only once the row is written: if Valider throws, the edits still count as changed and
    // the next attempt takes the typed amounts again.
    for (TEditMonnaie* e : Bornes())
      if (e->MontantChange()) e->MontantEnregistre();
  } catch (...) {
    // Without this reset, a failed write would leave AfterScroll muted and the edits would stop
    // following the row.
    FAffichage = false;
    throw;
  }
  FAffichage = false;
  return true;
}

void TFormUnite::Deplacer(TDBNavigator::TBouton B) {
  // The current unit is settled before the table moves; a refusal leaves the user on it with the
  // focus on the wrong field.
  if (!ValiderUnite()) return;
  switch (B) {
    case TDBNavigator::nbFirst: FTable->First(); break;
    case TDBNavigator::nbPrior: FTable->Prior(); break;
    case TDBNavigator::nbNext: FTable->Next(); break;
    default: FTable->Last(); break;
  }
  AfficherUnite();
}

void TFormUnite::Chercher() {
  if (!ValiderUnite()) return;
  // The chooser works on FSource, so accepting a line makes it the current row of FTable, and the
  // edits are then reloaded from it.
  if (ChoisirEnregListe(FSource, {.NomChamp = "Code", .Titres = TitresUnites()})) AfficherUnite();
}

// Validates the current unit, prompts for a code, then fills the defaults on the new row. A
// cancelled prompt returns false after showing the current row again. On success the focus goes to
// the label, which ControlerUnite will check when the user moves on or closes.
bool TFormUnite::Ajouter(const std::string& CodePropose) {
  if (!ValiderUnite()) return false;
  if (!TFicheBDD::Ajouter(FTable.get(), DBEditCode, "", false, CodePropose, true)) {
    AfficherUnite();
    return false;
  }
  Defauts();
  DBEditLibelle->setFocus();
  return true;
}

void TFormUnite::SupprimerUnite() {
  if (FTable->IsEmpty() && FTable->State() != dsInsert) {
    Supprimer(*FTable, "");
    return;
  }
  const std::string code = FTable->FieldByName("UN_CODE").AsString();
  // A unit still being inserted has not been written yet, so the search for entries using it is
  // skipped.
  if (FTable->State() != dsInsert && UniteUtilisee(code)) {
    KelMessageDlg::Afficher("Vous ne pouvez pas supprimer une unité contenant des écritures !", mtWarning, mbOKSeul);
    return;
  }
  if (!Supprimer(*FTable, "Etes-vous sûr de vouloir supprimer cette unité ?")) return;

  // Deleting the last unit leads straight to the prompt for a first one, as when the window opens
  // on an empty table. If the user declines, the table stays empty.
  if (FTable->IsEmpty()) {
    if (AjouterPremierEnreg(*FTable, DBEditCode, false)) Defauts();
    return;
  }
  AfficherUnite();
}

void TFormUnite::Transferer() {
  // The transfer window opens its own table on UNITE, so pending changes are written first for it
  // to read them.
  if (!ValiderUnite() || FTable->IsEmpty()) return;
  TFormTrfUnite trf(this);
  // Must be set before the window is shown, because its showEvent copies the code into the source
  // edit.
  trf.FCptTrf = FTable->FieldByName("UN_CODE").AsString();
  ExecuterModal(trf);
}

bool TFormUnite::ConfirmerFermeture() {
  if (FTable->Active() && FTable->IsEmpty() && FTable->State() != dsInsert && DBEditCode->text().isEmpty()) return true;
  // Starts false because Executer swallows the exception after showing it: a write that throws
  // then counts as a refusal and the window stays open.
  bool valide = false;
  comptesqt::Executer([&] { valide = ValiderUnite(); });
  if (!valide) return false;
  // Runs after the last unit has been written, so that the flag includes that write. An error here
  // is shown but does not stop the window from closing.
  comptesqt::Executer([this] { RecopierUnitesWeb(FDonneesModifiees); });
  return true;
}

std::string TFormUnite::AjouterUnite(const std::string& Code) {
  // Hidden before show(), since showEvent reads the panel's visibility to decide whether to prompt
  // for a first unit.
  PanelNavigation->setVisible(false);
  show();
  std::string r;
  comptesqt::Executer([&] {
    if (!TFicheBDD::Ajouter(FTable.get(), DBEditCode, "", false, Code, true)) return;
    Defauts();
    // Posted at once, before a label is typed, so the caller gets the code of a row already
    // written. The checks of ValiderUnite come later, when the user closes the window.
    Valider(*FTable);
    r = FTable->FieldByName("UN_CODE").AsString();
  });
  // r stays empty when the prompt is cancelled or an error is caught. The close is queued so that
  // the caller gets its result first, and Qt drops the call if the window is destroyed meanwhile.
  if (r.empty()) QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
  else DBEditLibelle->setFocus();
  return r;
}

// ---- Unit transfer ------------------------------------------------------------------------------------------------

TFormTrfUnite::TFormTrfUnite(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormTrfUnite");
  setWindowTitle(QString::fromUtf8("Transfert d'unité"));
  // This table serves the chooser only: the two edits hold plain text, and the transfer itself
  // works from their codes.
  FTable = KELBdd::CreerTable("DB_D_COMPTA", "UNITE", "PrimaryKey", false, mcComplet);
  FTable->SetName("TableUnite");
  FSource.SetDataSet(FTable.get());
  AjouterTable(*FTable);
  AjouterDataSource(FSource);

  EditSource = new QLineEdit(this);
  EditSource->setObjectName("EditSource");
  EditDestination = new QLineEdit(this);
  EditDestination->setObjectName("EditDestination");
  for (QLineEdit* e : {EditSource, EditDestination}) {
    e->setMaxLength(5);
    // Every keystroke refreshes the labels, the warning and the OK button, whether the code was
    // typed or set by Choisir.
    connect(e, &QLineEdit::textChanged, this, [this] { comptesqt::Executer([this] { MettreAJourEtat(); }); });
  }
  BtnSource = comptesqt::Bouton(this, "BtnSource", "...");
  BtnDestination = comptesqt::Bouton(this, "BtnDestination", "...");
  connect(BtnSource, &QPushButton::clicked, this, [this] { comptesqt::Executer([this] { Choisir(EditSource); }); });
  connect(BtnDestination, &QPushButton::clicked, this, [this] { comptesqt::Executer([this] { Choisir(EditDestination); }); });
  LabelSource = new QLabel(this);
  LabelSource->setObjectName("LabelSource");
  LabelDestination = new QLabel(this);
  LabelDestination->setObjectName("LabelDestination");
  LabelIncompatible = new QLabel(QString::fromUtf8("Transfert impossible les unités ne sont pas compatible"), this);
  LabelIncompatible->setObjectName("LabelIncompatible");
  MarqueInformation = new QLabel("?", this);
  MarqueInformation->setObjectName("MarqueInformation");
  MarqueInformation->setToolTip(QString::fromUtf8(
      "Cet outil permet de transférer toutes les lignes d'écritures contenant une unité sur une autre unité."));
  MarqueIncompatible = new QLabel("!", this);
  MarqueIncompatible->setObjectName("MarqueIncompatible");
  MarqueIncompatible->setToolTip(QString::fromUtf8(
      "L'unité de destination doit avoir le même paramétrage de décimal ou supérieur que l'unité à transférer !"));
  CheckBoxHistorique = new QCheckBox(QString::fromUtf8("Transférer l'historique"), this);
  CheckBoxHistorique->setObjectName("CheckBoxHistorique");
  BitBtnOK = comptesqt::Bouton(this, "BitBtnOK", "&OK");
  BitBtnOK->setEnabled(false);
  BitBtnAnnuler = comptesqt::Bouton(this, "BitBtnAnnuler", "A&nnuler");
  connect(BitBtnOK, &QPushButton::clicked, this, [this] { comptesqt::Executer([this] { Valider(); }); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });

  auto* grille = new QGridLayout;
  grille->addWidget(new QLabel(QString::fromUtf8("Unité à transférer"), this), 0, 0);
  grille->addWidget(EditSource, 0, 1);
  grille->addWidget(BtnSource, 0, 2);
  grille->addWidget(LabelSource, 0, 3);
  grille->addWidget(new QLabel(QString::fromUtf8("Unité de destination"), this), 1, 0);
  grille->addWidget(EditDestination, 1, 1);
  grille->addWidget(BtnDestination, 1, 2);
  grille->addWidget(LabelDestination, 1, 3);
  grille->setColumnStretch(3, 1);
  auto* incompatible = new QHBoxLayout;
  incompatible->addWidget(MarqueIncompatible);
  incompatible->addWidget(LabelIncompatible, 1);
  auto* bas = new QHBoxLayout;
  bas->addWidget(MarqueInformation);
  bas->addWidget(CheckBoxHistorique);
  bas->addStretch();
  bas->addWidget(BitBtnOK);
  bas->addWidget(BitBtnAnnuler);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(grille);
  principal->addLayout(incompatible);
  principal->addStretch();
  principal->addLayout(bas);
  resize(520, 170);
  ApresCreation();
}

// No edit here is linked to FSource, so nothing has to be unlinked as in TFormUnite.
TFormTrfUnite::~TFormTrfUnite() = default;

void TFormTrfUnite::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  if (TField* code = FTable->FindField("UN_CODE")) code->SetDisplayLabel("Code");
  if (TField* libelle = FTable->FindField("UN_LIB")) libelle->SetDisplayLabel("Intitulé");
  if (TField* dec = FTable->FindField("UN_DEC")) dec->SetVisible(false);
  LabelSource->clear();
  LabelDestination->clear();
  {
    // Signals are blocked while both edits are filled, so the state is not computed from a new
    // source and an old destination. The single MettreAJourEtat at the end covers both.
    const QSignalBlocker a(EditSource), b(EditDestination);
    EditSource->setText(QString::fromStdString(FCptTrf));
    EditDestination->clear();
  }
  LabelIncompatible->hide();
  MarqueIncompatible->hide();
  EditSource->setFocus();
  comptesqt::Executer([this] { MettreAJourEtat(); });
}

void TFormTrfUnite::MettreAJourEtat() {
  // EtatTransfertUnite decides everything shown here from the two trimmed codes, and Valider asks
  // it again, so the button and the final check follow the same rule.
  const TEtatTransfertUnite e =
      EtatTransfertUnite(EditSource->text().trimmed().toStdString(), EditDestination->text().trimmed().toStdString());
  LabelSource->setText(QString::fromStdString(e.LibelleSource));
  LabelDestination->setText(QString::fromStdString(e.LibelleDestination));
  LabelIncompatible->setVisible(e.Incompatible);
  MarqueIncompatible->setVisible(e.Incompatible);
  BitBtnOK->setEnabled(e.OK);
}

void TFormTrfUnite::Choisir(QLineEdit* Edit) {
  // The table's code and label only, under the headings the window gives them (the decimals stay hidden).
  if (ChoisirEnregListe(FSource, {.NomChamp = "Code", .Titres = {{"UN_CODE", "Code"}, {"UN_LIB", "Intitulé"}},
                                  .SeulesTitrees = true}))
    Edit->setText(QString::fromStdString(FTable->FieldByName("UN_CODE").AsString()));
}

void TFormTrfUnite::Valider() {
  const std::string source = EditSource->text().trimmed().toStdString();
  const std::string destination = EditDestination->text().trimmed().toStdString();
  // The state is computed again from the current codes, as this method is public and can be
  // reached without the OK button.
  if (!EtatTransfertUnite(source, destination).OK) return;
  if (KelMessageDlg::Afficher(QuestionTransfertUnite(source, destination), mtConfirmation, mbYesNo) != mrYes) return;
  // If the transfer throws, done is not reached: Executer, around the button's call, shows the
  // error and the window stays open with its codes. Answering No to the question keeps it open
  // too.
  TransfererUnite(source, destination, CheckBoxHistorique->isChecked());
  done(mrOk);
}

}  // namespace kel
