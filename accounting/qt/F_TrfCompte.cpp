// The account transfer window (see F_TrfCompte.h).
#include "accounting/qt/F_TrfCompte.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <vector>

#include "accounting/ControlesTransfertCompte.h"
#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "entries/validation/TransfertCompte.h"
#include "foundation/KELChaine.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ChoixEnregListe.h"
#include "accounting/qt/OutilsComptesQt.h"

namespace kel {

namespace {

// Holds the one set of callbacks that DefinirNotesCompteTransfert replaces and Valider reads.
// Being a local static, it is built on the first call, so a caller running during static
// initialisation still finds it ready.
TNotesCompteTransfert& Notes() {
  static TNotesCompteTransfert n;
  return n;
}

}  // namespace

// Replaces the whole set, not one callback at a time: a member left empty in N drops the one
// installed before. Valider tests each callback before calling it, so an empty set is accepted.
void DefinirNotesCompteTransfert(TNotesCompteTransfert N) { Notes() = std::move(N); }

// Gives a reference to the shared set, not a copy, so a later DefinirNotesCompteTransfert changes
// what the holder sees.
const TNotesCompteTransfert& NotesCompteTransfert() { return Notes(); }

TFormTrfCompte::TFormTrfCompte(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormTrfCompte");
  setWindowTitle("Transfert de compte et notes");
  FTableCompte = KELBdd::CreerTable("DB_D_COMPTA", "COMPTE", "CATEG_CPT", false, mcComplet);
  FTableCompte->SetName("TableCOMPTE");
  // Keeps collective accounts out of the list. This only installs the test; Preparer and
  // RechercherCompte switch it on with SetFiltered(true).
  FTableCompte->SetOnFilterRecord([](TMemTable& T, bool& Accepte) { Accepte = !T.FieldByName("CPT_COL").AsBoolean(); });
  AjouterTable(*FTableCompte);
  // TiersDuCompteChoisi depends on these four fields: CPT_CODE for its filter, TIER_CODE for its
  // result, and all four as chooser columns.
  FTableTiers = KELBdd::CreerTable("DB_D_COMPTA", "TIERS", "PrimaryKey",
                                   TStringList{"TIER_RS", "TIER_PRENOM", "CPT_CODE", "TIER_CODE"}, false, mcComplet);
  FTableTiers->SetName("TableTIERS");
  AjouterTable(*FTableTiers);

  LabelCptOrigine = new QLabel(this);
  LabelCptOrigine->setObjectName("LabelCptOrigine");
  LabelLibOrigine = new QLabel(this);
  LabelLibOrigine->setObjectName("LabelLibOrigine");
  EditCompte = new TEditCompte(this);
  EditCompte->setObjectName("EditCompte");
  EditCompte->SetAffListeDeroulante(true);
  EditCompte->SetRechercheParLib(false);
  BtnRechercheCompte = comptesqt::Bouton(this, "BtnRechercheCompte", "...");
  BtnRechercheCompte->setFixedWidth(28);
  connect(BtnRechercheCompte, &QPushButton::clicked, this, [this] { comptesqt::Executer([this] { RechercherCompte(); }); });
  LabelLibDestination = new QLabel(this);
  LabelLibDestination->setObjectName("LabelLibDestination");
  LabelAvertissement = new QLabel(QString::fromUtf8("Attention, les racines des deux comptes ne correspondent pas !"), this);
  LabelAvertissement->setObjectName("LabelAvertissement");
  LabelAvertissement->setStyleSheet("color: red; font-weight: bold");
  LabelAvertissement->hide();
  auto* transfert = new QGroupBox("Transfert sur", this);
  CheckBoxNN1 = new QCheckBox("N et N + 1", transfert);
  CheckBoxNN1->setObjectName("CheckBoxNN1");
  CheckBoxAnterieures = new QCheckBox(QString::fromUtf8("Années antérieures"), transfert);
  CheckBoxAnterieures->setObjectName("CheckBoxAnterieures");
  auto* cases = new QHBoxLayout(transfert);
  cases->addWidget(CheckBoxNN1);
  cases->addWidget(CheckBoxAnterieures);
  ComboNotes = new QComboBox(this);
  ComboNotes->setObjectName("ComboNotes");
  // The order of the entries is tied to the Modes array in ModeNotes, which is read by index.
  // Inserting or moving an entry here means changing that array too.
  ComboNotes->addItems({QString::fromUtf8("Transférer les notes vers le compte destinataire"),
                        QString::fromUtf8("Ne pas transférer les notes vers le compte destinataire"),
                        QString::fromUtf8("Copier les notes vers le compte destinataire")});
  BitBtnOk = comptesqt::Bouton(this, "BitBtnOk", "&OK");
  BitBtnAnnuler = comptesqt::Bouton(this, "BitBtnAnnuler", "A&nnuler");
  connect(BitBtnOk, &QPushButton::clicked, this, [this] { comptesqt::Executer([this] { Valider(); }); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  // The destination label follows each change of text, whereas the warning on differing roots is
  // recomputed only through OnExit, Preparer and RechercherCompte.
  connect(EditCompte, &QLineEdit::textChanged, this, [this](const QString& Texte) {
    comptesqt::Executer([&] { LabelLibDestination->setText(QString::fromStdString(LibelleCompte(Trim(Texte.toStdString())))); });
  });
  EditCompte->OnExit = [this] { MajAvertissementRacines(); };

  auto* grille = new QGridLayout;
  grille->addWidget(new QLabel("Compte d'origine", this), 0, 0);
  grille->addWidget(LabelCptOrigine, 0, 1);
  grille->addWidget(LabelLibOrigine, 0, 2);
  grille->addWidget(new QLabel("Compte destinataire", this), 1, 0);
  auto* destination = new QHBoxLayout;
  destination->setContentsMargins(0, 0, 0, 0);
  destination->addWidget(EditCompte);
  destination->addWidget(BtnRechercheCompte);
  grille->addLayout(destination, 1, 1);
  grille->addWidget(LabelLibDestination, 1, 2);
  grille->setColumnStretch(2, 1);
  auto* bas = new QHBoxLayout;
  bas->addStretch();
  bas->addWidget(BitBtnOk);
  bas->addWidget(BitBtnAnnuler);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(grille);
  principal->addWidget(LabelAvertissement);
  principal->addWidget(transfert);
  principal->addWidget(ComboNotes);
  principal->addStretch();
  principal->addLayout(bas);
  resize(520, 240);
  ApresCreation();
}

TFormTrfCompte::~TFormTrfCompte() = default;

// Resets every choice, so a window shown again keeps nothing from the previous account. FCptCode
// has to be stored first, since the origin labels and MajAvertissementRacines read it.
void TFormTrfCompte::Preparer(const std::string& CptCode) {
  FCptCode = CptCode;
  if (!FTableCompte->Active()) FTableCompte->Open();
  FTableCompte->SetFiltered(true);
  LabelCptOrigine->setText(QString::fromStdString(FCptCode));
  LabelLibOrigine->setText(QString::fromStdString(LibelleCompte(FCptCode)));
  EditCompte->SetTexte("");
  CheckBoxNN1->setChecked(true);
  CheckBoxAnterieures->setChecked(false);
  ComboNotes->setCurrentIndex(0);
  MajAvertissementRacines();
  EditCompte->setFocus();
}

// The result tells the caller what happened: Valider ends with mrOk once the transfer has
// succeeded, while the cancel button or a declined question gives mrCancel.
int TFormTrfCompte::AfficherFeuille(const std::string& CptCode) {
  Preparer(CptCode);
  return ExecuterModal(*this);
}

// Combines the two check boxes into a bit mask. The state set by Preparer gives ptCourant alone,
// both boxes give ptHistorique | ptCourant, and none gives 0.
int32_t TFormTrfCompte::Portee() const {
  return (CheckBoxAnterieures->isChecked() ? ptHistorique : 0) | (CheckBoxNN1->isChecked() ? ptCourant : 0);
}

// Translates the combo position into a mode: index 1, for example, gives mnLaisser. The bounds
// test covers the -1 Qt returns when nothing is selected, which falls back to mnDeplacer.
int32_t TFormTrfCompte::ModeNotes() const {
  static constexpr int32_t Modes[] = {mnDeplacer, mnLaisser, mnCopier};
  const int i = ComboNotes->currentIndex();
  return i >= 0 && i < 3 ? Modes[i] : mnDeplacer;
}

// The warning is informative only: Valider does not consult it, so differing roots do not stop a
// transfer here.
void TFormTrfCompte::MajAvertissementRacines() {
  LabelAvertissement->setVisible(RacinesTransfertDifferentes(FCptCode, Trim(EditCompte->Texte())));
}

// The chosen account is read from the table's current record after the chooser accepts. When it is
// cancelled the typed text stays, and the warning and focus are refreshed in both cases.
void TFormTrfCompte::RechercherCompte() {
  if (!FTableCompte->Active()) FTableCompte->Open();
  FTableCompte->SetFiltered(true);
  if (ChoisirEnregListe(*FTableCompte, {.NomChamp = "N° de compte",
                                        .CptSelect = Trim(EditCompte->Texte()),
                                        .Titres = {{"CPT_CODE", "N° de compte"}, {"CPT_LIB", "Libellé"}},
                                        .SeulesTitrees = true}))
    EditCompte->SetTexte(FTableCompte->FieldByName("CPT_CODE").AsString());
  MajAvertissementRacines();
  EditCompte->setFocus();
}

// Leaves the window open so the user can correct the account. It returns void, which lets Valider
// write "return Refuser(...)".
void TFormTrfCompte::Refuser(const std::string& Message) {
  KelMessageDlg::Afficher(Message, mtWarning, mbOKSeul);
  EditCompte->setFocus();
}

// Finds the third party of an account, asking only when there is a choice. No third party gives 0
// and true; a single 42 gives 42 and true; 42 and 57 show Message and open the chooser. If that is
// cancelled the result is false and TierCode still holds 42, so the caller must not use it.
bool TFormTrfCompte::TiersDuCompteChoisi(const std::string& Compte, const std::string& Message, int32_t& TierCode) {
  const std::vector<int32_t> tiers = TiersDuCompte(Compte);
  TierCode = tiers.empty() ? 0 : tiers.front();
  if (tiers.size() < 2) return true;
  KelMessageDlg::Afficher(Message, mtInformation, mbOKSeul);
  if (!FTableTiers->Active()) FTableTiers->Open();
  FTableTiers->FieldByName("TIER_RS").SetDisplayLabel("Raison Sociale / Nom");
  FTableTiers->FieldByName("TIER_PRENOM").SetDisplayLabel("Prenom");
  // Compte is captured by value because the filter stays installed on the table after this method
  // returns.
  FTableTiers->SetOnFilterRecord([Compte](TMemTable& T, bool& Accepte) { Accepte = T.FieldByName("CPT_CODE").AsString() == Compte; });
  // Valider can come here twice, for the origin and then the destination. Switching the filter off
  // first makes the next call a real change of state, even if the table was left filtered on the
  // other account.
  FTableTiers->SetFiltered(false);
  FTableTiers->SetFiltered(true);
  if (!ChoisirEnregListe(*FTableTiers, {.Titre = "Sélection du tiers", .NomChamp = "Raison Sociale / Nom",
                                        .Titres = {{"TIER_RS", "Raison Sociale / Nom"}, {"TIER_PRENOM", "Prenom"},
                                                   {"CPT_CODE", "Compte"}, {"TIER_CODE", "Code tiers"}},
                                        .SeulesTitrees = true}))
    return false;
  TierCode = FTableTiers->FieldByName("TIER_CODE").AsInteger();
  return true;
}

// Goes from refusals to questions to the transfer, so nothing is moved before all have passed. A
// refusal keeps the window open; a declined question or cancelled choice closes it with mrCancel.
void TFormTrfCompte::Valider() {
  const std::string destination = Trim(EditCompte->Texte());
  if (destination != EditCompte->Texte()) EditCompte->SetTexte(destination);
  if (destination.empty()) return Refuser("Numéro de compte non renseigné !");
  if (destination == FCptCode)
    return Refuser("Le numéro de compte source ne peut pas être le même que le numéro de destination !");
  // An empty string from these two controls means no objection; any other text is shown as the
  // reason for refusing.
  if (const std::string refus = RefusSupervisionTransfert(FCptCode, destination); !refus.empty()) return Refuser(refus);
  if (const std::string refus = RefusBlocageTransfert(FCptCode); !refus.empty()) return Refuser(refus);

  int32_t tierOrigine = 0, tierDestination = 0;
  bool creance = false;
  if (DestinationAvecTiers(destination)) {
    if (!TiersDuCompteChoisi(FCptCode,
                             "Plusieurs tiers ont été trouvés pour le compte d'origine.\r\nVeuillez selectionner le "
                             "tiers d'origine pour le transfert.",
                             tierOrigine))
      return done(mrCancel);
    // The tests run left to right, so CreanceDouteuse is queried only with a real third party code
    // and when RevisionTransfertInstallee is true.
    creance = tierOrigine != 0 && RevisionTransfertInstallee() && CreanceDouteuse(tierOrigine);
    if (creance) {
      // With no third party on the destination, answering Yes leaves tierDestination at 0, which
      // later skips TransfererCreancesDouteuses while the account transfer itself goes on.
      if (TiersDuCompte(destination).empty()) {
        if (KelMessageDlg::Afficher("Attention, vous allez effectuer un transfert sur un compte sans tiers.\r\nCertaines "
                                    "informations concernant les créances douteuses ne seront pas transférées.\r\n\r\n"
                                    "Voulez-vous continuer ?",
                                    mtConfirmation, mbYesNo) != mrYes)
          return done(mrCancel);
      } else if (!TiersDuCompteChoisi(destination,
                                      "Plusieurs tiers ont été trouvés pour le compte de destination.\r\nVeuillez "
                                      "selectionner le tiers de destination pour le transfert.",
                                      tierDestination)) {
        return done(mrCancel);
      }
    }
  } else if (const std::string question = QuestionChargesPeriodiques(FCptCode); !question.empty()) {
    if (KelMessageDlg::Afficher(question, mtConfirmation, mbYesNo) != mrYes) return done(mrCancel);
  }

  if (!EditCompte->ControleCompteSaisi(FTableCompte.get(), "", true, true, nullptr, 0)) return;
  // The check may complete the code or take the one kept by the account window.
  const std::string cible = Trim(EditCompte->Texte());
  // The destination's notes window shows what the move brings once opened again.
  const TNotesCompteTransfert& notes = Notes();
  // The notes window is closed before the transfer, and noteOuverte remembers whether to open it
  // again. Without a Fermer callback it is false and nothing is reopened.
  const bool noteOuverte = notes.Fermer && notes.Fermer(cible);
  const bool transfere = TransfererCompte(FCptCode, cible, Portee(), ModeNotes());
  // Runs only after the main transfer has succeeded and with a destination third party known;
  // creance already implies that tierOrigine is not 0.
  if (transfere && creance && tierDestination != 0) TransfererCreancesDouteuses(tierOrigine, tierDestination);
  // Placed before the failure test so that a notes window closed above comes back even when the
  // transfer did not succeed.
  if (noteOuverte && notes.Ouvrir) notes.Ouvrir(cible, RevisionApresFinExercice() ? 10 : 0);
  if (!transfere) return EditCompte->setFocus();
  done(mrOk);
}

}  // namespace kel
