// The statement transfer window (see F_KELBanqueSelectTransf.h).
#include "accounting/bank/qt/F_KELBanqueSelectTransf.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <filesystem>

#include "accounting/bank/D_KELBank.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/forms/qt/RechercheCompteQt.h"
#include "foundation/Conversions.h"
#include "foundation/KELFichier.h"
#include "foundation/KELRegistre.h"
#include "foundation/KelMessageDlg.h"
#include "accounting/qt/EditCompte.h"

namespace kel {

namespace {

// Per-user registry key under which Valider stores the last export folder and Preparer reads it
// back.
constexpr const char* CleExport = "Software\\VELTA-ROMIS\\Export\\Export KELBanque";

QString TexteTransfQt(const std::string& T) { return QString::fromStdString(T); }

// Strips trailing slashes but keeps a lone "/": "/exports//" becomes "/exports". Callers need this
// before appending "/" and a name, and before taking filename(), which is empty for a path ending
// in a slash.
std::string SansSeparateurFinal(std::string Chemin) {
  while (Chemin.size() > 1 && Chemin.back() == '/') Chemin.pop_back();
  return Chemin;
}

// The automatic-lettering choice of the open dossier.
bool LettrageDossier() {
  auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT PAR_KEL_BANQUE_LET FROM PARAMETRE");
  q->First();
  // A missing row or a null value counts as no automatic lettering. Eof is tested first so that no
  // field is read without a row.
  return !q->Eof() && !q->FieldByName("PAR_KEL_BANQUE_LET").IsNull() && q->FieldByName("PAR_KEL_BANQUE_LET").AsBoolean();
}

}  // namespace

TFormKELBanqueSelectTransf::TFormKELBanqueSelectTransf(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormKELBanqueSelectTransf");
  setWindowTitle("Transferts des relevés");
  GroupBoxCptAttente = new QGroupBox("Choix du compte à utiliser pour les lignes non affectées ", this);
  EditCompte = new TEditCompte(GroupBoxCptAttente);
  EditCompte->SetAffListeDeroulante(true);
  EditCompte->SetRechercheParLib(false);
  BoutonRechercheCompte1 = new TBoutonRechercheCompte(GroupBoxCptAttente);
  BoutonRechercheCompte1->EditCptCode = EditCompte;
  auto* hc = new QHBoxLayout(GroupBoxCptAttente);
  hc->addWidget(EditCompte, 1);
  hc->addWidget(BoutonRechercheCompte1);
  PanelFichierExport = new QGroupBox("Nom et chemin du fichier d'export  ", this);
  EditFichierInterface = new QLineEdit(PanelFichierExport);
  XPBitBtnChoixFichier = new QPushButton("...", PanelFichierExport);
  auto* hf = new QHBoxLayout(PanelFichierExport);
  hf->addWidget(EditFichierInterface);
  hf->addWidget(XPBitBtnChoixFichier);
  CheckBoxLettrage = new QCheckBox("Lettrage automatique", this);
  auto* contrepartie = new QGroupBox(this);
  auto* vc = new QVBoxLayout(contrepartie);
  for (const char* t : {"Le mode de transfert est géré en fonction du type du journal.",
                        "Mode pièce : la contrepartie se fait par lot, soit après chaque ligne du relevé.",
                        "Mode bordereau : la contrepartie se fait par jour."})
    vc->addWidget(new QLabel(t, contrepartie));
  XPBitBtnAnnuler = new QPushButton("A&nnuler", this);
  XPBitBtnOK = new QPushButton("&OK", this);
  XPBitBtnOK->setDefault(true);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(XPBitBtnAnnuler);
  boutons->addWidget(XPBitBtnOK);
  auto* v = new QVBoxLayout(this);
  v->addWidget(GroupBoxCptAttente);
  v->addWidget(PanelFichierExport);
  v->addWidget(CheckBoxLettrage);
  v->addWidget(contrepartie);
  v->addLayout(boutons);
  // An empty string, which Qt returns when the picker is cancelled, tells ChoisirFichier to change
  // nothing. The function is a public member, so a caller can put another picker in its place.
  ChoisirDossier = [this](const std::string& Depart) {
    return QFileDialog::getExistingDirectory(this, QString(), TexteTransfQt(Depart)).toStdString();
  };
  connect(BoutonRechercheCompte1, &QPushButton::clicked, this, [this] { BoutonRechercheCompte1->Rechercher(); });
  connect(XPBitBtnChoixFichier, &QPushButton::clicked, this, &TFormKELBanqueSelectTransf::ChoisirFichier);
  // OK does not close the window directly: Valider runs the transfer first and its answer decides
  // the result.
  connect(XPBitBtnOK, &QPushButton::clicked, this, &TFormKELBanqueSelectTransf::Valider);
  connect(XPBitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

// Ending added to the dossier's folder name: "D001" gives "D001IN" or "D001.CSV". The IN kind has
// no dot. It reads FExport.FormatExp, which Preparer must therefore set before building a path.
std::string TFormKELBanqueSelectTransf::Suffixe() const {
  switch (FExport.FormatExp) {
    case feIN: return "IN";
    case feCSV: return ".CSV";
    default: return "";
  }
}

void TFormKELBanqueSelectTransf::Preparer(TFormatExportKELBanque TypeExport, const std::vector<int32_t>& RBEx) {
  FExport.FormatExp = TypeExport;
  FExport.ListeRB = RBEx;
  // FExport lives as long as the window, so the codes of an earlier preparation must be dropped
  // before new ones are appended.
  FExport.ListeRBReplica.clear();
  if (CommunsRepliques()) {
    for (int32_t code : RBEx) {
      // The query is created unopened because its parameter has to be bound before Open.
      auto q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT KEL_CODE_REPLICA FROM KEL_BANQUE WHERE KEL_CODE = :CODE", false);
      q->ParamByName("CODE").SetAsInteger(code);
      q->Open();
      q->First();
      const int32_t replica = q->Eof() || q->FieldByName("KEL_CODE_REPLICA").IsNull() ? 0 : q->FieldByName("KEL_CODE_REPLICA").AsInteger();
      // One entry is added for each statement, in the same order, so both lists keep matching
      // positions. A statement without a positive replica code stands for itself: codes 12 and 15
      // with replicas 340 and null give 340 and 15.
      FExport.ListeRBReplica.push_back(replica > 0 ? replica : code);
    }
  }
  EditFichierInterface->clear();
  // The proposed account is put back at each preparation, so one typed earlier is not carried
  // over.
  EditCompte->setText(TexteTransfQt(CompleterZerosCompte("471")));
  // The last folder of the dossier's path names the file: "/data/D001/" gives "D001".
  const std::string dossier = std::filesystem::path(SansSeparateurFinal(RepertoireDossierEnCours())).filename().string();
  const std::string repExport = DataModuleKELBank().RepExport();
  // The path is asked for only when the transfer is not feEcriture and no export folder is
  // configured. The field still matters when its panel is hidden, because Valider reads the path
  // from it; for feEcriture without a configured folder it stays empty.
  if (TypeExport == feEcriture || !repExport.empty()) {
    PanelFichierExport->setVisible(false);
    if (!repExport.empty()) EditFichierInterface->setText(TexteTransfQt(SansSeparateurFinal(repExport) + "/" + dossier + Suffixe()));
  } else {
    // The folder stored by Valider ends with a slash, which is stripped before the name is joined:
    // "/exports/" gives "/exports/D001.CSV". With nothing stored, CheminBureau supplies the
    // folder.
    std::string dossierExport = KELRegistre::Lire(HKEY_CURRENT_USER, CleExport, "Fichier");
    if (Trim(dossierExport).empty()) dossierExport = KELChemin::CheminBureau();
    EditFichierInterface->setText(TexteTransfQt(SansSeparateurFinal(dossierExport) + "/" + dossier + Suffixe()));
    PanelFichierExport->setVisible(true);
  }
  // Showing or hiding the panel changes the height the layout needs, so the window is resized
  // afterwards.
  adjustSize();
}

int TFormKELBanqueSelectTransf::AfficherFeuille(TFormatExportKELBanque TypeExport, const std::vector<int32_t>& RBEx) {
  Preparer(TypeExport, RBEx);
  return exec();
}

void TFormKELBanqueSelectTransf::showEvent(QShowEvent* Event) {
  // Read again at each showing, so the box starts from the stored choice and done writes only if
  // the two differ at closing.
  CheckBoxLettrage->setChecked(LettrageDossier());
  TKELForm::showEvent(Event);
}

// The user picks a folder, not a file: the name is rebuilt from the dossier and the kind, which
// replaces any name typed by hand.
void TFormKELBanqueSelectTransf::ChoisirFichier() {
  const std::string courant = EditFichierInterface->text().toStdString();
  std::string depart = std::filesystem::path(courant).parent_path().string();
  // The typed path may name a folder that is absent or none at all, in which case the picker
  // starts from CheminBureau.
  if (depart.empty() || !std::filesystem::is_directory(depart)) depart = KELChemin::CheminBureau();
  const std::string choisi = ChoisirDossier ? ChoisirDossier(depart) : std::string();
  if (choisi.empty()) return;
  CheminFichier = SansSeparateurFinal(choisi);
  const std::string dossier = std::filesystem::path(SansSeparateurFinal(RepertoireDossierEnCours())).filename().string();
  EditFichierInterface->setText(TexteTransfQt(CheminFichier + "/" + dossier + (FExport.FormatExp == feCSV ? ".CSV" : "IN")));
}

void TFormKELBanqueSelectTransf::Valider() {
  const std::string fichier = EditFichierInterface->text().toStdString();
  const std::string dossier = std::filesystem::path(fichier).parent_path().string();
  // The folder is remembered before the transfer, whatever its outcome. A bare file name or an
  // empty field has no parent folder, and the stored one is then kept.
  if (!dossier.empty()) KELRegistre::Ecrire(HKEY_CURRENT_USER, CleExport, "Fichier", dossier + "/");
  FExport.AppliquerLettrage = CheckBoxLettrage->isChecked();
  FExport.CptAtt = Trim(EditCompte->text().toStdString());
  FExport.Fichier = fichier;
  // The account, file and lettering choice must be in FExport before this call. Its boolean
  // becomes mrOk or mrCancel for the code that opened the window.
  const bool suite = FExport.ExecuterDansAttente();
  FermerAvecResultat(suite ? mrOk : mrCancel);
}

void TFormKELBanqueSelectTransf::done(int Resultat) {
  // The lettering choice is the dossier's, kept however the window closes.
  if (CheckBoxLettrage->isChecked() != LettrageDossier()) {
    // A dossier whose parameter table has no row yet gets one: an update alone would keep nothing.
    const bool ligne = KELBdd::CompterNbEnregRequete("DB_D_COMPTA", "SELECT PAR_KEL_BANQUE_LET FROM PARAMETRE") > 0;
    // The update has no WHERE clause because PARAMETRE is used as a one-row table; the insert
    // covers the case of no row. Execution is deferred until LET is bound.
    auto q = KELBdd::CreerRequete("DB_D_COMPTA",
                                  ligne ? "UPDATE PARAMETRE SET PAR_KEL_BANQUE_LET = :LET"
                                        : "INSERT INTO PARAMETRE (PAR_KEL_BANQUE_LET) VALUES (:LET)",
                                  false);
    q->ParamByName("LET").SetAsBoolean(CheckBoxLettrage->isChecked());
    q->ExecSQL();
    // The data module may hold this table, and it is refreshed so that it does not keep showing
    // the old choice. A null pointer means there is nothing to refresh.
    if (TKELTable* t = DataModuleBDDCompta().TablePARAMETRE()) KELBdd::RafraichirTables({t});
  }
  TKELForm::done(Resultat);
}

}  // namespace kel
