// The entry validation window and the account-control print (see F_ValidationEcritures.h).
#include "entries/validation/qt/F_ValidationEcritures.h"

#include <QApplication>
#include <QFileDialog>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DossiersSQL.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFichier.h"
#include "foundation/KELRegistre.h"
#include "foundation/KelMessageDlg.h"
#include "integration/sauvegarde/ServicesValidation.h"
#include "platformlink/U_Docora.h"
#include "ui/qt/ChoixEnreg.h"

namespace kel {
namespace {

// The key and value names are the storage format of the backup choices: EcrireRegistre writes
// them, Preparer and SauvegardeCochee read them back. Change one character and the choices already
// stored are no longer found, so the defaults apply.
const char* const CleRegistreValidation = "Software\\VELTA-ROMIS\\ZozIvedid\\Validation écritures";
const char* const ValeurSauvegarder = "Sauvegarder le dossier (0-Non/1-Oui)";
// "0" is the document store and "1" the folder, the same numbers that Options() gives in
// ModeSauvegarde.
const char* const ValeurMode = "Mode de sauvegarde (0-archivage GED/1-Sauvegarde)";
const char* const ValeurChemin = "Chemin du dossier";

// A value stored empty counts as a missing one: both give Defaut.
std::string LireRegistreValidation(const char* Valeur, const std::string& Defaut) {
  const std::string v = KELRegistre::Lire(HKEY_CURRENT_USER, CleRegistreValidation, Valeur);
  return v.empty() ? Defaut : v;
}

QString Q(const std::string& Texte) { return QString::fromStdString(Texte); }

bool DossierSurServeur() { return DossierExisteSurServeur(CodeDossierEnCours()); }

// The firm's row of the table, null when it has none.
TKELTable* LigneCabinet(TKELTable* Table) {
  if (Table == nullptr || !Table->Active() || Table->IsEmpty()) return nullptr;
  const std::string code = CodeCabinetEnCours();
  // The current row is tested first, so Locate runs only when the cursor stands on another firm.
  // The cursor then stays on the row found, which is the row ChampCabinet reads from.
  if (Table->FieldByName("CAB_CODE").AsString() == code || Table->Locate("CAB_CODE", {Variant(code)}, {})) return Table;
  return nullptr;
}

// A firm setting of CABINET_PARAMETRE (Table null: of the commons' CABINET), null where the firm or the column
// is missing.
const TField* ChampCabinet(const char* Nom, TKELTable* Table = nullptr) {
  TKELTable* t = LigneCabinet(Table != nullptr ? Table : DataModuleBDDCompta().TableCABINET_PARAMETRE());
  const TField* champ = t != nullptr ? t->FindField(Nom) : nullptr;
  // A null value is treated like a missing column, so callers test one pointer and then choose
  // their own default.
  return champ != nullptr && !champ->IsNull() ? champ : nullptr;
}

// The dossier's default counterpart account (PAR_CPT_VALIDATION), empty where the parameters lack it.
std::string CompteContrepartieDossier() {
  TKELTable* parametre = DataModuleBDDCompta().TablePARAMETRE();
  if (parametre == nullptr || !parametre->Active()) return "";
  const TField* champ = parametre->FindField("PAR_CPT_VALIDATION");
  return champ != nullptr && !champ->IsNull() ? Trim(champ->AsString()) : "";
}

}  // namespace

// ---- Account-control print ---------------------------------------------------------------------------------

TFormEditionCtlCpte::TFormEditionCtlCpte(QWidget* Parent) : TFicheEditionTableau(Parent) {
  setObjectName("FormEditionCtlCpte");
  setWindowTitle("Edition du contrôle des comptes");
  FctCode = "CECT";
}

// Before Controle.Executer() has found anything, the data holds no rows, only the headings and the
// totals.
TDonneesEditionCtlCpte TFormEditionCtlCpte::Donnees() const { return Controle.DonneesEdition(); }

// Goes from the control's data to a table edition, then to the base's Preparer, which builds the
// report. It does not run the control: AfficherFeuille does that first.
void TFormEditionCtlCpte::Remplir() { Preparer(EditionCtlCpte(Donnees())); }

// The result tells whether there was nothing to show: true when no account was found, false once
// the preview has been closed.
bool TFormEditionCtlCpte::AfficherFeuille(bool AfficherMsg) {
  // Without reference roots the control is not run, and the all-clear message is not shown even
  // when AfficherMsg is true.
  if (!TControleComptes::Actif()) return true;
  Controle.Executer();
  if (!Controle.Lignes().empty()) {
    Remplir();
    PrevisualiserModal();
    return false;
  }
  if (AfficherMsg) KelMessageDlg::Afficher("Le contrôle de compte n'a pas trouvé d'anomalie.", mtInformation, mbOKSeul);
  return true;
}

// ---- Validation window -------------------------------------------------------------------------------------

TFormValidationEcritures::TFormValidationEcritures(QWidget* Parent) : TFicheMacro(Parent) {
  setObjectName("FormValidationEcritures");
  setWindowTitle("Validation des écritures");
  LabelAvertissement = new QLabel(Q(TValidationEcritures::TexteAvertissement()), this);
  LabelAvertissement->setWordWrap(true);
  LabelPeriode = new QLabel(this);
  MaskEditDate = new QLineEdit(this);
  // The mask keeps the slash in the text even when digits are missing, so ControlerMois and
  // Options can split on it. Typing only "1" gives "1/".
  MaskEditDate->setInputMask("99/9999");
  CheckBoxValiderOD = new QCheckBox("Validation des écritures Opérations diverses (Situation/Inventaire)", this);

  auto* sauvegarde = new QGroupBox(this);
  CheckBoxSauvDossier = new QCheckBox("Sauvegarde dossier", sauvegarde);
  // The two radio buttons exclude each other because they share the group box as parent.
  // ModeChoisi relies on this: it looks at RadioGED alone.
  RadioGED = new QRadioButton("GED", sauvegarde);
  RadioRepertoire = new QRadioButton("Répertoire", sauvegarde);
  LabelRepertoire = new QLabel(sauvegarde);
  ButtonRepertoire = new QPushButton("...", sauvegarde);
  LabelCheminGED = new QLabel(sauvegarde);
  ButtonCheminGED = new QPushButton("...", sauvegarde);
  ButtonCheminGED->setObjectName("ButtonCheminGED");
  CheckBoxCompatibleAccess = new QCheckBox("Compatible sur environnement non SQL", sauvegarde);
  EditNomSvg = new QLineEdit(sauvegarde);
  // The backup name becomes a file name: code characters only, letters in upper case.
  connect(EditNomSvg, &QLineEdit::textEdited, this, [this](const QString& Texte) {
    QString filtre;
    // CaracteresCodeAutorise works on the character in place: it can replace it, as "c" becomes
    // "C", or set it to 0 to refuse it.
    for (const char32_t c : Texte.toUcs4()) {
      char32_t touche = c;
      KELChaine::CaracteresCodeAutorise(touche, false, false);
      if (touche != 0 && touche != 8) filtre += QChar(static_cast<char16_t>(touche));
    }
    if (filtre != Texte) {
      // The cursor moves back by the number of characters dropped. With "ô" typed into "CLTURE"
      // after "CL", the cursor is at 3 in 7 characters and 6 remain, so it goes to 3 - 1 = 2. A
      // mere change to upper case drops nothing and leaves it in place.
      const int position = EditNomSvg->cursorPosition() - static_cast<int>(Texte.size() - filtre.size());
      // setText does not emit textEdited, so this handler is not entered again. It does send the
      // cursor to the end, which is why the position is computed before and set after.
      EditNomSvg->setText(filtre);
      EditNomSvg->setCursorPosition(std::max(0, position));
    }
  });
  XPBitBtnCommentaire = new QPushButton("Commentaire...", sauvegarde);
  auto* ls = new QGridLayout(sauvegarde);
  ls->addWidget(CheckBoxSauvDossier, 0, 0, 1, 2);
  ls->addWidget(RadioGED, 1, 0);
  ls->addWidget(RadioRepertoire, 1, 1);
  ls->addWidget(LabelRepertoire, 2, 0);
  ls->addWidget(ButtonRepertoire, 2, 1);
  ls->addWidget(LabelCheminGED, 3, 0);
  ls->addWidget(ButtonCheminGED, 3, 1);
  ls->addWidget(CheckBoxCompatibleAccess, 4, 0, 1, 2);
  ls->addWidget(EditNomSvg, 5, 0);
  ls->addWidget(XPBitBtnCommentaire, 5, 1);

  LabelContrepartie = new QLabel(this);
  EditCompteCtrPartDefaut = new QLineEdit(this);
  ButtonCompteCtrPart = new QPushButton("...", this);
  ButtonCompteCtrPart->setObjectName("ButtonCompteCtrPart");
  ButtonOK = new QPushButton("OK", this);
  ButtonAnnuler = new QPushButton("Annuler", this);

  auto* l = new QVBoxLayout(this);
  l->addWidget(LabelAvertissement);
  auto* mois = new QHBoxLayout();
  mois->addWidget(LabelPeriode);
  mois->addWidget(MaskEditDate);
  l->addLayout(mois);
  l->addWidget(CheckBoxValiderOD);
  l->addWidget(sauvegarde);
  auto* cp = new QHBoxLayout();
  cp->addWidget(LabelContrepartie);
  cp->addWidget(EditCompteCtrPartDefaut);
  cp->addWidget(ButtonCompteCtrPart);
  l->addLayout(cp);
  auto* boutons = new QHBoxLayout();
  boutons->addStretch();
  boutons->addWidget(ButtonOK);
  boutons->addWidget(ButtonAnnuler);
  l->addLayout(boutons);

  connect(ButtonOK, &QPushButton::clicked, this, &TFormValidationEcritures::Valider);
  connect(ButtonAnnuler, &QPushButton::clicked, this, &QDialog::reject);
  // toggled also fires when code changes the box, but not when setChecked leaves its state as it
  // was. Preparer therefore calls SauvegardeCochee itself as well.
  connect(CheckBoxSauvDossier, &QCheckBox::toggled, this, [this] { SauvegardeCochee(); });
  // One connection serves both buttons: choosing the folder unchecks RadioGED, which fires this
  // signal too.
  connect(RadioGED, &QRadioButton::toggled, this, [this] { ModeChoisi(); });
  // On leaving, whatever the edit holds: a month left incomplete is checked as well as one out of range.
  MaskEditDate->installEventFilter(this);
  connect(ButtonCheminGED, &QPushButton::clicked, this, [this] { ChoisirNoeudGED(); });
  connect(ButtonCompteCtrPart, &QPushButton::clicked, this, [this] { ChoisirCompteContrepartie(); });
  connect(ButtonRepertoire, &QPushButton::clicked, this, [this] {
    // The current folder when it exists, else the dossier's accounting folder.
    std::string depart = LabelRepertoire->text().toStdString();
    if (depart.empty() || !std::filesystem::is_directory(depart)) depart = RepDossierCompta();
    const QString choisi = QFileDialog::getExistingDirectory(this, "Répertoire de sauvegarde", Q(depart));
    if (!choisi.isEmpty()) {
      // Trailing slashes are removed, but a path that is only "/" keeps its single character.
      std::string r = choisi.toStdString();
      while (r.size() > 1 && r.back() == '/') r.pop_back();
      LabelRepertoire->setText(Q(r));
    }
  });
  connect(XPBitBtnCommentaire, &QPushButton::clicked, this, [this] {
    bool ok = false;
    const QString texte = QInputDialog::getMultiLineText(this, "Commentaire", "Commentaire", Q(CommentSvg), &ok);
    // Cancelling keeps the previous comment and tooltip; accepting an empty text clears both.
    if (ok) {
      CommentSvg = Trim(texte.toStdString());
      XPBitBtnCommentaire->setToolTip(Q(CommentSvg));
    }
  });
  ApresCreation();
}

TFormValidationEcritures::~TFormValidationEcritures() = default;

// Can be called again on the same window, so each branch sets both the enabled or visible state
// and its opposite. The right to back up is settled before SauvegardeCochee, and the stored mode
// is applied last because SauvegardeCochee makes its own choice of mode.
void TFormValidationEcritures::Preparer(TDateTime DateBut, TProvenance Provenance) {
  CheckBoxValiderOD->setChecked(Provenance == TProvenance::pEdDef);
  int a = 0, m = 0, j = 0;
  // A date given by the caller fixes the month and locks the edit. Zero proposes the month before
  // the current one and leaves it open to change.
  if (DateBut != 0) {
    DecodeDate(DateBut, a, m, j);
    MaskEditDate->setEnabled(false);
  } else {
    DecodeDate(Now(), a, m, j);
    // In January the month falls to 0 and becomes December of the year before: 01/2025 proposes
    // 12/2024.
    if (--m == 0) {
      m = 12;
      --a;
    }
    MaskEditDate->setEnabled(true);
  }
  // Only digits are passed, as the mask supplies the slash: "062024" shows as "06/2024".
  MaskEditDate->setText(Q(Format("%2.2d%4.4d", m, a)));
  int da = 0, dm = 0, dj = 0;
  DecodeDate(DebutExercice(), da, dm, dj);
  LabelPeriode->setText(Q("Validation des écritures non validées du " + Format("%2.2d", dm) + "/" + Format("%4.4d", da) +
                          " jusqu'au "));

  if (MultiDevise()) {
    LabelContrepartie->setText("Equilibrage des écritures au jour (obligation FEC)");
    EditCompteCtrPartDefaut->hide();
    ButtonCompteCtrPart->hide();
    LabelContrepartie->setToolTip(
        "La réglementation comptable exige qu'une écriture soit équilibrée au jour.\r\nDu fait des écarts de "
        "conversions sur les dossiers en devises (autre que euro), \r\nl'éclatement automatique au jour n'est pas actif "
        "sur les dossiers paramétrés en \" gestion multidevises \".\r\nIl est alors impératif de respecter la "
        "comptabilisation des écritures par journée.");
  } else {
    LabelContrepartie->setText("Compte de contrepartie par défaut");
    EditCompteCtrPartDefaut->show();
    ButtonCompteCtrPart->show();
    EditCompteCtrPartDefaut->setText(Q(CompteContrepartieDossier()));
    // These roots repeat the LIKE conditions of ChoisirCompteContrepartie; change them together.
    LabelContrepartie->setToolTip("Racines autorisées : 471, 467, 478");
  }

  // This right governs the whole backup group, and EcrireRegistre checks it again before storing
  // anything.
  FDroitSauvegarde = AutoriserFonctionDossier(CodeCollaborateur(), "TSVG", CodeDossierEnCours());
  if (FDroitSauvegarde) {
    // The firm may make the backup compulsory.
    const TField* bloque = ChampCabinet("CAB_BLOQ_VAL_ECR");
    // Ticked and disabled, the box cannot be cleared by the operator. A missing or null setting
    // leaves the choice open.
    if (bloque != nullptr && bloque->AsBoolean()) {
      CheckBoxSauvDossier->setChecked(true);
      CheckBoxSauvDossier->setEnabled(false);
    } else {
      CheckBoxSauvDossier->setEnabled(true);
      CheckBoxSauvDossier->setChecked(LireRegistreValidation(ValeurSauvegarder, "0") == "1");
    }
    // The firm's folder takes precedence over the one stored in the registry, and CheminBureau()
    // serves only when both are empty.
    std::string chemin = LireRegistreValidation(ValeurChemin, "");
    const TField* repertoireCabinet = ChampCabinet("CAB_REP_SAUV", DataModuleBDDCommun().TableCABINET());
    if (repertoireCabinet != nullptr && !Trim(repertoireCabinet->AsString()).empty()) {
      chemin = Trim(repertoireCabinet->AsString());
      // back() needs a non-empty string, which the test above ensures. "/srv/svg" becomes
      // "/srv/svg/".
      if (chemin.back() != '/') chemin += '/';
    }
    if (chemin.empty()) chemin = KELChemin::CheminBureau();
    LabelRepertoire->setText(Q(chemin));
    if (TypeProgrammeGED(false) == 2) {
      const TField* ch = ChampCabinet("ARBOGED_CH_SAUVE");
      const TField* id = ChampCabinet("ARBOGED_ID_SAUVE");
      Ch = ch != nullptr ? ch->AsString() : std::string();
      // -1 stands for no node set, together with an empty Ch.
      Id = id != nullptr ? id->AsInteger() : -1;
      LabelCheminGED->setText(Q(Ch));
    }
  } else {
    CheckBoxSauvDossier->setChecked(false);
    CheckBoxSauvDossier->setEnabled(false);
    // Qt refuses to uncheck the checked button of an exclusive pair. Lifting exclusivity on one
    // button leaves the other without a partner, so both can be cleared; it is restored
    // afterwards.
    RadioGED->setAutoExclusive(false);
    RadioGED->setChecked(false);
    RadioRepertoire->setChecked(false);
    RadioGED->setAutoExclusive(true);
    LabelRepertoire->clear();
    LabelCheminGED->clear();
    Ch.clear();
  }
  CheckBoxCompatibleAccess->setVisible(DossierSurServeur());
  CheckBoxCompatibleAccess->setChecked(false);
  CommentSvg.clear();
  // Called directly because the box may not have changed state, in which case no signal has
  // updated the controls below it.
  SauvegardeCochee();
  // The mode last used, whatever the box's state made of it.
  if (FDroitSauvegarde) {
    // This can differ from what SauvegardeCochee has just chosen. With a document program other
    // than 2 and "0" stored, that method picks the folder and these lines put the document store
    // back.
    const bool ged = LireRegistreValidation(ValeurMode, "1") == "0";
    RadioGED->setChecked(ged);
    RadioRepertoire->setChecked(!ged);
    ModeChoisi();
  }
}

// Unticking drops the backup name and comment but keeps the folder and the node, which are there
// again when the box is ticked.
void TFormValidationEcritures::SauvegardeCochee() {
  const bool coche = CheckBoxSauvDossier->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{RadioGED, RadioRepertoire, LabelRepertoire, ButtonRepertoire, LabelCheminGED,
                                                    ButtonCheminGED, CheckBoxCompatibleAccess, EditNomSvg, XPBitBtnCommentaire})
    w->setEnabled(coche);
  if (coche) {
    // The folder, unless the document store is the integrated one: then the mode last used.
    const bool ged = TypeProgrammeGED(false) == 2 && LireRegistreValidation(ValeurMode, "1") == "0";
    (ged ? RadioGED : RadioRepertoire)->setChecked(true);
  } else {
    EditNomSvg->clear();
    CommentSvg.clear();
  }
  ModeChoisi();
}

// With neither button checked, as when the backup right is missing, the folder line is the one
// shown.
void TFormValidationEcritures::ModeChoisi() {
  LabelCheminGED->setVisible(RadioGED->isChecked());
  ButtonCheminGED->setVisible(RadioGED->isChecked());
  LabelRepertoire->setVisible(!RadioGED->isChecked());
  ButtonRepertoire->setVisible(!RadioGED->isChecked());
}

void TFormValidationEcritures::ChoisirNoeudGED() {
  std::string affichage;
  // Ch and Id are passed by reference and stay unchanged when the choice is cancelled or the root
  // is refused. Ch keeps the raw path, "Racine\tPieces\2024", while the label shows
  // "Racine->Pieces->2024".
  if (ChoisirNoeudSauvegardeGED(ChoisirNoeud, Ch, Id, affichage)) LabelCheminGED->setText(Q(affichage));
}

void TFormValidationEcritures::ChoisirCompteContrepartie() {
  // Collective accounts are left out by CPT_COL: with 401000, 467100 and a collective 478000, only
  // 467100 is offered. A null result means the choice was cancelled, and the edit keeps its text.
  const std::unique_ptr<TKELQuery> requete = ChoisirLigneRequete(
      "DB_D_COMPTA",
      "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE CPT_COL = FALSE AND ( (CPT_CODE LIKE '471*') OR "
      "(CPT_CODE LIKE '467*') OR (CPT_CODE LIKE '478*'))",
      "CPT_CODE", {.Titre = "Compte de contrepartie", .NomChamp = "N° de compte", .Titres = {{"CPT_LIB", "Libellé"}}});
  if (requete) EditCompteCtrPartDefaut->setText(Q(requete->FieldByName("CPT_CODE").AsString()));
}

bool TFormValidationEcritures::ControlerMois() {
  const std::string texte = MaskEditDate->text().toStdString();
  int32_t mois = 0, annee = 0;
  const size_t barre = texte.find('/');
  // An empty part does not convert, so "1/" is refused for its year, while "13/2024" converts and
  // fails on the range.
  const bool ok = barre != std::string::npos && TryStrToInt(Trim(texte.substr(0, barre)), mois) &&
                  TryStrToInt(Trim(texte.substr(barre + 1)), annee) && annee > 0 && mois >= 1 && mois <= 12;
  if (!ok) {
    KelMessageDlg::Afficher("Votre saisie n'est pas valide, veuillez la modifier !", mtError, mbOKSeul);
    // The focus is set after the message box has closed, since the box takes the focus while it is
    // open.
    MaskEditDate->setFocus();
  }
  return ok;
}

bool TFormValidationEcritures::eventFilter(QObject* Objet, QEvent* Evenement) {
  if (Objet == MaskEditDate && Evenement->type() == QEvent::FocusOut && isVisible()) {
    // When FocusOut arrives, Qt has already recorded the new focus widget, so focusWidget() below
    // names the control being entered. The visibility test above keeps a window that is closing
    // from raising the message.
    const Qt::FocusReason raison = static_cast<QFocusEvent*>(Evenement)->reason();
    // A message box or another window taking the focus is not leaving the edit; nor is leaving the window by
    // its cancel button, which stores nothing.
    if (raison != Qt::ActiveWindowFocusReason && raison != Qt::PopupFocusReason &&
        QApplication::focusWidget() != ButtonAnnuler)
      ControlerMois();
  }
  // The event is passed on, not consumed, so the edit still handles its own loss of focus.
  return TFicheMacro::eventFilter(Objet, Evenement);
}

TOptionsValidation TFormValidationEcritures::Options() const {
  TOptionsValidation o;
  const std::string texte = MaskEditDate->text().toStdString();
  const size_t barre = texte.find('/');
  if (barre != std::string::npos) {
    TryStrToInt(Trim(texte.substr(0, barre)), o.Mois);
    TryStrToInt(Trim(texte.substr(barre + 1)), o.Annee);
  }
  o.ValiderOD = CheckBoxValiderOD->isChecked();
  o.Sauvegarder = CheckBoxSauvDossier->isChecked();
  // With neither button checked the mode is 1, the folder.
  o.ModeSauvegarde = RadioGED->isChecked() ? 0 : 1;
  // The label is the only place the folder is kept, so its text must remain the plain path.
  o.Repertoire = LabelRepertoire->text().toStdString();
  // Taken from Ch and not from the label, which may hold the display form.
  o.CheminGED = Ch;
  o.IdGED = Id;
  // isVisible() is false as long as the window itself is not shown, so the server test gives the
  // answer when the options are read without showing it.
  o.CompatibleAccessVisible = CheckBoxCompatibleAccess->isVisible() || DossierSurServeur();
  o.CompatibleAccess = CheckBoxCompatibleAccess->isChecked();
  o.NomSauvegarde = EditNomSvg->text().toStdString();
  o.Commentaire = CommentSvg;
  o.CompteContrepartie = Trim(EditCompteCtrPartDefaut->text().toStdString());
  return o;
}

// Only a run that ends with Termine closes the window; after another result it stays open with its
// entries.
void TFormValidationEcritures::Valider() {
  TValidationEcritures validation(Options());
  // Set before Executer, which runs while this window and the local validation object both exist.
  // The print opens over this window, and without accounts to report it stays silent.
  validation.SurControleComptes = [this] {
    TFormEditionCtlCpte controle(this);
    controle.AfficherFeuille(false);
  };
  if (validation.Executer() == TResultatValidation::Termine) accept();
}

void TFormValidationEcritures::EcrireRegistre() {
  // Without the right Preparer has cleared these controls, and storing them would overwrite the
  // choices kept from before.
  if (!FDroitSauvegarde) return;
  KELRegistre::Ecrire(HKEY_CURRENT_USER, CleRegistreValidation, ValeurSauvegarder,
                      CheckBoxSauvDossier->isChecked() ? "1" : "0");
  KELRegistre::Ecrire(HKEY_CURRENT_USER, CleRegistreValidation, ValeurMode, RadioGED->isChecked() ? "0" : "1");
  KELRegistre::Ecrire(HKEY_CURRENT_USER, CleRegistreValidation, ValeurChemin, LabelRepertoire->text().toStdString());
}

int TFormValidationEcritures::AfficherFeuille(TDateTime DateBut, TProvenance Provenance) {
  Preparer(DateBut, Provenance);
  const int r = exec();
  // The choices are stored whatever the modal result, so cancelling still keeps the box, mode and
  // folder for the next opening.
  EcrireRegistre();
  return r;
}

void InstallerFenetreValidationEcritures() { InstallerServicesValidation(); }

}  // namespace kel
