// Dossier password and database security (see the header). The list of typed passwords holds, per dossier
// whose password was typed correctly, "firm¤dossier¤password"; it is the only copy of a typed password and
// it never leaves this file.
#include "dossier/SecuriteDossier.h"

#include <memory>
#include <utility>
#include <vector>

#include "data/KELBdd.h"
#include "data/KELListesDonnees.h"
#include "data/TMoteurDAO.h"
#include "data/U_KELDAL.h"
#include "data/U_KELGestionBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/OutilsDossierInternes.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCryptage.h"
#include "foundation/KELParametre.h"
#include "foundation/KELSysteme.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

using outils_dossier::AliasCommun;
const char* const SeparateurSaisie = "¤";
constexpr int NbEssaisMDP = 3;

// The suite's programs that open a protected dossier without asking: the extraction program, the
// ledger-query program and the transfer server.
constexpr const char* ProgrammesSansSaisie[] = {"mrvextraction.exe", "mrvinterrogl.exe", "mrvserveurtrf.exe"};

std::vector<std::string>& MotsDePasseSaisis() {
  static std::vector<std::string> liste;
  return liste;
}

TSaisieMotDePasse& Saisie() {
  static TSaisieMotDePasse saisie;
  return saisie;
}

using outils_dossier::Litteral;

std::string Debrouiller(const std::string& Texte) { return DebrouillerMotDePasseAuto(Texte, CleMotDePasseDossier); }

// DOS_MDP of the commons row (CabCode, DosCode); false when the row does not exist.
bool LireDOS_MDP(const std::string& CabCode, const std::string& DosCode, std::string& MDP) {
  auto requete = KELBdd::CreerRequete(AliasCommun, "SELECT DOS_MDP FROM DOSSIER WHERE CAB_CODE = " + Litteral(CabCode) +
                                                      " AND DOS_CODE = " + Litteral(DosCode));
  if (requete->IsEmpty()) return false;
  MDP = requete->FieldByName("DOS_MDP").AsString();
  return true;
}

std::string DOS_MDPExistant(const std::string& CabCode, const std::string& DosCode) {
  std::string mdp;
  if (!LireDOS_MDP(CabCode, DosCode, mdp))
    throw EGestion(Format("Dossier \"%s\" non trouvé !", NomRepertoireDossier(CabCode, DosCode)));
  return mdp;
}

std::string PrefixeSaisie(const std::string& CabCode, const std::string& DosCode) {
  return CabCode + SeparateurSaisie + DosCode + SeparateurSaisie;
}

bool ProgrammeSansSaisie() {
  const std::string exe = KELSysteme::ObtenirNomExecutable();
  for (const char* nom : ProgrammesSansSaisie)
    if (exe == nom) return true;
  return false;
}

// Runs the parameter-row statements of TransfererMDPDossierDansBDD on "MDP_BDD"; Forcer updates an
// existing row whatever its PAR_MDP holds.
bool EcrirePAR_MDP(const std::string& Table, const std::string& AncienMDP, const std::string& NouveauMDP, bool Forcer) {
  if (KELBdd::CompterNbEnregRequete("MDP_BDD", "SELECT PAR_CODE FROM " + Table) == 0) {
    KELBdd::ExecuterSQL("MDP_BDD", "INSERT INTO " + Table + " (PAR_MDP) VALUES (" + Litteral(NouveauMDP) + ")");
    return true;
  }
  if (!Forcer) {
    auto requete = KELBdd::CreerRequete("MDP_BDD", "SELECT * FROM " + Table);
    if (requete->FieldByName("PAR_MDP").AsString() != AncienMDP) return false;
  }
  KELBdd::ExecuterSQL("MDP_BDD", "UPDATE " + Table + " SET PAR_MDP = " + Litteral(NouveauMDP));
  return true;
}

}  // namespace

void OublierMotsDePasseSaisis() { MotsDePasseSaisis().clear(); }

void OublierMotDePasseSaisi(const std::string& CabCode, const std::string& DosCode) {
  const std::string prefixe = PrefixeSaisie(CabCode, DosCode);
  std::vector<std::string>& liste = MotsDePasseSaisis();
  std::erase_if(liste, [&](const std::string& entree) { return entree.rfind(prefixe, 0) == 0; });
}

std::string& MotDePasseJetDossier() {
  static std::string motDePasse = "MOTLEX5084";
  return motDePasse;
}

void DefinirSaisieMotDePasse(TSaisieMotDePasse Valeur) { Saisie() = std::move(Valeur); }

bool DemanderMotDePasse(const std::string& Titre, const std::string& Invite, std::string& MotDePasse) {
  return Saisie() && Saisie()(Titre, Invite, MotDePasse);
}

bool VerifierMDPDossier(const std::string& CabCode, const std::string& DosCode, const std::string& MDP) {
  return Trim(MDP) == Debrouiller(DOS_MDPExistant(CabCode, DosCode));
}

std::string LireMDPDossier(const std::string& CabCode, const std::string& DosCode) {
  return DOS_MDPExistant(CabCode, DosCode);
}

bool DossierAvecMDP(const std::string& CabCode, const std::string& DosCode) {
  return !DOS_MDPExistant(CabCode, DosCode).empty();
}

bool SaisirMDPDossier(const std::string& CabCode, const std::string& DosCode) {
  if (!Saisie()) return false;
  const std::string titre = "Dossier : \"" + DosCode + "\" " + NomDossierCode(CabCode, DosCode);
  for (int essai = 1; essai <= NbEssaisMDP; ++essai) {
    std::string saisi;
    if (!Saisie()(titre, "Veuillez saisir le mot de passe du dossier", saisi)) return false;
    // Kept trimmed, as the comparison reads it, so that the next opening of the dossier matches it again.
    // Capitals of a to z only, as the password was stored: an accented letter stays as typed.
    saisi = Trim(UpperCase(saisi));
    if (VerifierMDPDossier(CabCode, DosCode, saisi)) {
      MotsDePasseSaisis().push_back(PrefixeSaisie(CabCode, DosCode) + saisi);
      return true;
    }
    KelMessageDlg::Afficher(Format("Mot de passe incorrect !  %d essais maximum !", NbEssaisMDP), mtWarning, mbOKSeul);
  }
  return false;
}

bool InitBDDDossier(const std::string& CabCode, const std::string& DosCode, TKELDataBase* Base,
                    const std::string& Fichier, bool MettreAJour) {
  if (CabCode.empty()) throw EGestion("Erreur \"Sécurité Dossier\" : code cabinet non renseigné !");
  if (DosCode.empty()) throw EGestion("Erreur \"Sécurité Dossier\" : code dossier non renseigné !");

  std::string motDePasse;
  TKELDataBase* commun = TKELDataBase::ChercherDataBase(AliasCommun);
  if (commun != nullptr && commun->Connected()) {
    std::string stocke;
    if (!LireDOS_MDP(CabCode, DosCode, stocke))
      throw EGestion(Format("Dossier \"%s\" non trouvé !", CabCode + DosCode));
    motDePasse = Debrouiller(stocke);
  } else if (!KELParametre::Existe("/MAJ_AUTONOME") || (commun != nullptr && commun->Moteur() != nullptr)) {
    throw EGestion("Erreur \"Sécurité Dossier\" : les communs ne sont pas ouverts !");
  }

  bool accepte = true;
  if (!motDePasse.empty()) {
    const std::string prefixe = PrefixeSaisie(CabCode, DosCode);
    const std::string* saisi = nullptr;
    for (const std::string& entree : MotsDePasseSaisis()) {
      if (entree.rfind(prefixe, 0) == 0) {
        saisi = &entree;
        break;
      }
    }
    if (saisi != nullptr) {
      if (saisi->substr(prefixe.size()) != motDePasse)
        throw EGestion("Erreur \"Sécurité Dossier\" : mot de passe invalide !");
    } else if (!ProgrammeSansSaisie() && !ConnexionCollaborateur().AccesClientComptaEntWeb()) {
      // The ledger-query switch "/INTERRO_GL" opens nothing without the password: anybody can type a switch,
      // and the ledger-query program itself is let through by its name above.
      accepte = SaisirMDPDossier(CabCode, DosCode);
    }
  }
  // No Jet password: the store cannot encipher a file and refuses to open one "protected" by a password.
  if (accepte) InitBDD(Base, Fichier, MettreAJour, "", CabCode, DosCode, true, true);
  return accepte;
}

void ChangerMDPBaseJet(const std::string& Fichier, const std::string& AncienMDP, const std::string& NouveauMDP) {
  // The store keeps no Jet password (see the header): opening the file exclusively is all that remains of
  // the change; a file that cannot be opened raises as the platform's did.
  (void)AncienMDP, (void)NouveauMDP;
  TMoteurDAO moteur("DAO.DBEngine.36");
  std::unique_ptr<TBaseDAO> base = moteur.OpenDataBase(Fichier);
  base->Close();
}

bool TransfererMDPDossierDansBDD(const std::string& FichierMDB, const std::string& AncienMDP,
                                 const std::string& NouveauMDP) {
  const std::string structure = UpperCase(FichierMDB).find("D_COMPTA") != std::string::npos ? "D_COMPTA" : "D_PAIE";
  std::unique_ptr<TKELDataBase> base;
  try {
    base = KELBdd::CreerConnexion(FichierMDB, "MDP_BDD", true, "", RepertoireBase(), "DB_" + structure + ".STRUCT");
  } catch (const std::exception&) {
    return false;
  }
  const std::string table = NomTableParametre("MDP_BDD");
  try {
    return EcrirePAR_MDP(table, AncienMDP, NouveauMDP, false);
  } catch (const std::exception&) {
    // The column is missing: it is added, empty, and the row then takes the new password.
    KELBdd::ExecuterSQL("MDP_BDD", "ALTER TABLE " + table + " ADD PAR_MDP TEXT(41)");
    KELBdd::ExecuterSQL("MDP_BDD", "UPDATE " + table + " SET PAR_MDP = \"\" WHERE PAR_MDP IS NULL");
    return EcrirePAR_MDP(table, AncienMDP, NouveauMDP, true);
  }
}

void TransfererMDPDossierDansBaseMariaDB(const std::string& CodeDossier, const std::string& NouveauMDP) {
  // The schema under the name the dossier's accounting base is created with: a server keeping names as they
  // are written knows no lower-cased form of it.
  const std::string schema = KELGestionBddSQL::ObtenirNomSchema("D_COMPTA.MDB", CodeDossier);
  std::string hote, port;
  SeparerServeurSQL(ParametrageCommun().AdrSrvDossiers, hote, port);
  const TCompteSysteme compte = ConnexionCollaborateur().CompteSysteme();
  auto base = KELBdd::CreerConnexionMariaDB(schema, hote, port, compte.Utilisateur,
                                            compte.MotDePasse, RepertoireBase(), "", false);
  base->SetName(schema);
  base->SetDatabaseName(schema);
  base->Open();
  const std::string table = KELBdd::ExisteTable(*base, "PARAMETRE_COMPTA") ? "PARAMETRE_COMPTA" : "PARAMETRE";
  if (KELBdd::CreerRequete(*base, "SHOW COLUMNS FROM " + table + " LIKE \"PAR_MDP\"")->IsEmpty())
    KELBdd::ExecuterSQL(*base, "ALTER TABLE " + table + " ADD COLUMN PAR_MDP TEXT(41)");
  KELBdd::ExecuterSQL(*base, "UPDATE " + table + " SET PAR_MDP = " + Litteral(NouveauMDP));
}

void LierBaseAuDossier(TKELTable& TablePARAMETRE, const std::string& DosCode) {
  if (!TablePARAMETRE.FieldByName("PAR_CABDOS").AsString().empty()) return;
  KELBdd::EditerEnreg(TablePARAMETRE);
  TablePARAMETRE.FieldByName("PAR_CABDOS")
      .SetAsString(BrouillerMotDePasse(CodeCabinetEnCours() + DosCode, CleMotDePasseDossier, false));
  KELBdd::ValiderOuAnnulerEnreg(TablePARAMETRE);
}

bool VerifierLiaisonBaseDossier(TKELTable& TablePARAMETRE, const std::string& DosCode) {
  const std::string lien = TablePARAMETRE.FieldByName("PAR_CABDOS").AsString();
  if (lien.empty()) return true;
  const std::string dossier = Debrouiller(lien);
  if (dossier == CodeCabinetEnCours() + DosCode) return true;
  KelMessageDlg::Afficher("Erreur \"Sécurité Dossier\" : La base de données correspond au dossier " + dossier +
                              " et ne correspond pas au dossier d’ouverture en cours " + DosCode + "\r\n" +
                              "Le dossier va être fermé !",
                          mtWarning, mbOKSeul);
  return false;
}

bool VerifierMDPDossierBDD(TKELTable& TablePARAMETRE, const std::string& DosCode) {
  try {
    const std::string dossier = Debrouiller(LireMDPDossier(CodeCabinetEnCours(), DosCode));
    const std::string base = Debrouiller(TablePARAMETRE.FieldByName("PAR_MDP").AsString());
    if (dossier == base) return true;
  } catch (const std::exception&) {
    return true;
  }
  KelMessageDlg::Afficher(
      "Erreur \"Sécurité Dossier\" : le mot de passe saisi n'est pas le mot de passe d'origine ! \r\nLe dossier va "
      "être "
      "fermé !",
      mtWarning, mbOKSeul);
  return false;
}

}  // namespace kel
