// The applications of a dossier, its deletion and the reset of PAR_CABDOS (see the header).
#include "dossier/KELDossier.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <vector>

#include "data/KELBdd.h"
#include "data/KELListesDonnees.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/engines/KELAdoBdd.h"
#include "data/engines/TKELMoteurMySQL.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/ConnexionUtilisateur.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DossiersSQL.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/SecuriteDossier.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

namespace fs = std::filesystem;
using dal::Joindre;

// The class's order of the applications that have a letter.
constexpr std::array<std::pair<TTypeAppli, char>, 5> LettresApplis = {
    {{aCompta, 'C'}, {aImmo, 'I'}, {aPlaq, 'C'}, {aPaie, 'P'}, {aORI, 'O'}}};

const KELValSQL& SQLDossier() { return KELValSQLJet::Instance(); }

// The text starts with a blank, so it can follow a table name directly. It fits every table that
// carries both CAB_CODE and DOS_CODE, and both codes are always tested together because the
// dossier code alone does not name the firm.
std::string ClauseDossier(const std::string& CodeCab, const std::string& CodeDos) {
  return " WHERE (CAB_CODE = " + SQLDossier().Texte(CodeCab) + ") AND (DOS_CODE = " + SQLDossier().Texte(CodeDos) + ")";
}

// An unknown dossier gives an empty query and no exception, so each caller tests IsEmpty before
// reading a field.
std::unique_ptr<TKELQuery> RequeteDossier(const std::string& CodeCab, const std::string& CodeDos) {
  return KELBdd::CreerRequete("DB_C_COMMUN", "SELECT * FROM DOSSIER" + ClauseDossier(CodeCab, CodeDos));
}

// The dossier's folder name, refused before any file is deleted when it could reach another folder.
std::string RepertoireSur(const std::string& CodeCab, const std::string& CodeDos) {
  // A blank name would lead to the root that holds all the dossiers, and a separator or ".." to
  // some other folder. "AB12" passes, "AB/12" and "..AB" raise. Nothing is read from the disk, so
  // the check can be run for its exception alone.
  const std::string nom = NomRepertoireDossier(CodeCab, CodeDos);
  if (Trim(nom).empty() || nom.find('/') != std::string::npos || nom.find('\\') != std::string::npos ||
      nom.find("..") != std::string::npos)
    throw EGestion(Format("Nom de répertoire du dossier \"%s\" incorrect !", nom));
  return nom;
}

// The path is built through RepertoireSur, so whoever gets it from here, the file deletion
// included, has a checked folder name.
std::string RepertoireCompta(const std::string& CodeCab, const std::string& CodeDos) {
  return Joindre(ParametrageCommun().RepCompta, RepertoireSur(CodeCab, CodeDos));
}
std::string RepertoirePaie(const std::string& CodeCab, const std::string& CodeDos) {
  return Joindre(ParametrageCommun().RepPaie, RepertoireSur(CodeCab, CodeDos));
}

bool CommunsSurJet() {
  // A database without an engine counts as Jet, which keeps the lock file tests on in that case.
  TKELDAL* moteur = DataModuleBDDCommun().DatabaseC_COMMUN().Moteur();
  return moteur == nullptr || moteur->NomMoteur() == "Jet";
}

// A lock file is free when nobody holds its lock; a stale one is removed on the way.
bool VerrouLibre(const std::string& FichierLdb) {
  if (!fs::exists(FichierLdb)) return true;
  // The last four characters are replaced: "D_COMPTA.ldb" gives "D_COMPTA.MDB". The argument must
  // therefore end with a dot and three letters.
  const std::string base = FichierLdb.substr(0, FichierLdb.size() - 4) + ".MDB";
  if (TVerrouLdb::EstVerrouille(base)) return false;
  std::error_code ec;
  // A failed removal is ignored: nobody holds the lock, so the answer is still true.
  fs::remove(FichierLdb, ec);
  return true;
}

// The files of a folder whose names match "<prefix>????.ldb"-like patterns: prefix and suffix, any case.
std::vector<std::string> FichiersDe(const std::string& Repertoire, const std::string& Debut, const std::string& Fin,
                                    size_t Milieu = std::string::npos) {
  std::vector<std::string> r;
  std::error_code ec;
  // With the error code overload a missing or unreadable folder gives an empty list instead of an
  // exception.
  for (const fs::directory_entry& e : fs::directory_iterator(Repertoire, ec)) {
    if (!e.is_regular_file(ec)) continue;
    const std::string nom = UpperCase(e.path().filename().string());
    if (!nom.starts_with(UpperCase(Debut)) || !nom.ends_with(UpperCase(Fin))) continue;
    // Milieu is the exact number of characters between prefix and suffix. With "D_PAIE", 4 and
    // ".LDB" a name must have 6 + 4 + 4 = 14 characters: "D_PAIE2024.LDB" is kept, "D_PAIE.LDB" is
    // not. Left at its default, any length passes.
    if (Milieu != std::string::npos && nom.size() != Debut.size() + Milieu + Fin.size()) continue;
    r.push_back(e.path().string());
  }
  // A directory is read in no defined order; sorting makes each run treat the files in the same
  // one.
  std::sort(r.begin(), r.end());
  return r;
}

// Runs Action with the accounting commons open in a payroll process (opened before, closed after).
template <typename F> auto AvecCommunCompta(F Action) {
  // The answer is kept in a variable so that opening and closing go together even if the current
  // applications were to change during Action.
  const bool paie = AppliEnCours().count(aPaie) != 0;
  if (paie) DataModuleBDDCompta().OuvrirCommun(false);
  try {
    // The result is stored before the commons are closed, so Action must return a value; a void
    // one would not compile. The exception path closes them too, then passes the exception on.
    auto r = Action();
    if (paie) DataModuleBDDCompta().FermerCommun();
    return r;
  } catch (...) {
    if (paie) DataModuleBDDCompta().FermerCommun();
    throw;
  }
}

void RafraichirSiOuverte(TKELTable* Table) {
  // A null or closed table is left alone, so a deletion does not open tables the program was not
  // using.
  if (Table != nullptr && Table->Active()) KELBdd::RafraichirTables({Table});
}

std::string RaisonEchec(int Erreur) {
  switch (Erreur) {
    case EACCES:
    case EPERM: return "accès refusé";
    case EBUSY: return "fichier utilisé";
    case EROFS: return "support en lecture seule";
    default: return Format("erreur système %d", Erreur);
  }
}

// Deletes every file of the folder (its sub-folders are not files); each file that stays is added to Echecs
// with why, in the order of their names.
void SupprimerFichiersRepertoire(const std::string& Repertoire, std::vector<std::string>& Echecs) {
  // When no folder is found under another letter case, the name is tried as given, and a folder
  // that does not exist simply yields no file.
  const std::string trouve = KELFichier::TrouverSansCasse(Repertoire);
  std::vector<fs::path> fichiers;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(trouve.empty() ? Repertoire : trouve, ec)) {
    std::error_code ed;
    // The names are collected before the first deletion, because removing entries while a
    // directory is being read may or may not change what the iterator returns.
    if (!e.is_directory(ed)) fichiers.push_back(e.path());
  }
  std::sort(fichiers.begin(), fichiers.end());
  // A file that has vanished in the meantime (ENOENT) is what the deletion wanted, so it is not a
  // failure. The loop goes on after a failure, so one blocked file does not keep the others.
  for (const fs::path& f : fichiers)
    if (::unlink(f.c_str()) != 0 && errno != ENOENT) Echecs.push_back(f.string() + " (" + RaisonEchec(errno) + ")");
}

void SignalerFichiersNonSupprimes(const std::string& Entete, const std::vector<std::string>& Echecs) {
  // No failure, no message: callers can call this after every deletion.
  if (Echecs.empty()) return;
  std::string message = Entete;
  for (const std::string& f : Echecs) message += "\r\n" + f;
  KELLog::Ecrire("KELDossier.Supprimer()", message);
  KelMessageDlg::Afficher(message, mtWarning, mbOKSeul);
}

}  // namespace

// ---- Letters ------------------------------------------------------------------------------------------------------

char KELDossier::ObtenirCodeAppli(TTypeAppli Appli) {
  // An application that is absent from LettresApplis raises ERangeError, so adding one to the type
  // means adding its letter to the table too.
  for (const auto& [appli, lettre] : LettresApplis)
    if (appli == Appli) return lettre;
  throw ERangeError(Format("Application sans code (%d) !", static_cast<int>(Appli)));
}

// The letters follow the order of the table, not that of the set: {aORI, aPaie, aCompta} gives
// "CPO". An empty set gives an empty text.
std::string KELDossier::ObtenirChaineApplis(const TAppli& Applis) {
  std::string r;
  for (const auto& [appli, lettre] : LettresApplis)
    if (Applis.count(appli) != 0) r += lettre;
  return r;
}

TTypeAppli KELDossier::ObtenirAppliDepuisCodeAppli(char Code) {
  // aCompta and aPlaq share 'C' and the first match wins, so 'C' always reads back as aCompta.
  // Moving aPlaq ahead in the table would change the meaning of every stored DOS_APPLI. The
  // comparison is case-sensitive: 'c' raises.
  for (const auto& [appli, lettre] : LettresApplis)
    if (lettre == Code) return appli;
  throw EKELException("KELDossier.ObtenirAppliDepuisCodeAppli()",
                      "Le code application \"" + std::string(1, Code) + "\" est invalide ou non reconnu", 0);
}

// One unknown letter raises for the whole text, repeated letters count once, and an empty text
// gives an empty set.
TAppli KELDossier::ObtenirApplisDepuisChaineApplis(const std::string& ChaineApplis) {
  TAppli r;
  for (const char c : ChaineApplis) r.insert(ObtenirAppliDepuisCodeAppli(c));
  return r;
}

TTypeAppli KELDossier::ObtenirAppliEnCours() {
  // When several applications are running, the first of this list is the answer: with accounting
  // and payroll both present it is aCompta.
  for (const TTypeAppli appli : {aCompta, aImmo, aPlaq, aPaie, aORI})
    if (AppliEnCours().count(appli) != 0) return appli;
  throw EKELException("KELDossier.ObtenirAppliEnCours()", "Aucune application en cours référencée !", 0);
}

// The letters come back as stored, unchecked. Only a missing dossier raises here; a wrong letter
// is found later, by ObtenirApplisDepuisChaineApplis.
std::string KELDossier::ObtenirChaineApplisDepuisCodeDos(const std::string& CodeCab, const std::string& CodeDos) {
  std::unique_ptr<TKELQuery> q = RequeteDossier(CodeCab, CodeDos);
  if (q->IsEmpty()) throw EGestion("Dossier \"" + CodeDos + "\" non trouvé !");
  return q->FieldByName("DOS_APPLI").AsString();
}

TAppli KELDossier::ObtenirApplisDepuisCodeDos(const std::string& CodeCab, const std::string& CodeDos) {
  return ObtenirApplisDepuisChaineApplis(ObtenirChaineApplisDepuisCodeDos(CodeCab, CodeDos));
}

// DOSSIER is read again at every call, so the answer follows a change of DOS_APPLI at once, and an
// unknown dossier raises instead of answering false.
bool KELDossier::PossedeCompta(const std::string& CodeCab, const std::string& CodeDos) {
  return ObtenirApplisDepuisCodeDos(CodeCab, CodeDos).count(aCompta) != 0;
}
bool KELDossier::PossedeCompta() { return PossedeCompta(CodeCabinetEnCours(), CodeDossierEnCours()); }
bool KELDossier::PossedePaie(const std::string& CodeCab, const std::string& CodeDos) {
  return ObtenirApplisDepuisCodeDos(CodeCab, CodeDos).count(aPaie) != 0;
}
bool KELDossier::PossedePaie() { return PossedePaie(CodeCabinetEnCours(), CodeDossierEnCours()); }

bool KELDossier::PossedeKELPaie(const std::string&) {
  // The payroll link of the client component tells; this program has none.
  return false;
}

bool KELDossier::EstCodeDossierCabinetComptable(const std::string& CodeCab, const std::string& CodeDos) {
  // A dossier without accounting is settled here, without opening the accounting commons. For the
  // others AvecCommunCompta makes sure they are open in a payroll process while CodeDossierCabinet
  // is asked.
  if (!PossedeCompta(CodeCab, CodeDos)) return false;
  return AvecCommunCompta([&] { return CodeDos == CodeDossierCabinet(); });
}

// The stored letters are replaced, not completed, so the caller passes the full set. An unknown
// dossier matches no row and nothing is said.
void KELDossier::EnregistrerApplisDossier(const std::string& CodeCab, const std::string& CodeDos, const TAppli& Applis) {
  KELBdd::ExecuterSQL("DB_C_COMMUN", "UPDATE DOSSIER SET DOS_APPLI = " + SQLDossier().Texte(ObtenirChaineApplis(Applis)) +
                                         ClauseDossier(CodeCab, CodeDos));
}

// The folders on disk decide, not the letters. The accounting folder stands for three applications
// at once, so a dossier with both folders is written as "CIPO". The name is not passed through
// RepertoireSur, as these paths are only looked at.
void KELDossier::SynchroniserApplisDossier(const std::string& CodeCab, const std::string& CodeDos,
                                           const TAppli& ApplisOri) {
  TAppli trouvees;
  const std::string nom = NomRepertoireDossier(CodeCab, CodeDos);
  std::error_code ec;
  if (fs::is_directory(Joindre(ParametrageCommun().RepCompta, nom), ec)) trouvees.insert({aCompta, aImmo, aORI});
  if (fs::is_directory(Joindre(ParametrageCommun().RepPaie, nom), ec)) trouvees.insert(aPaie);
  // The row is written only when something changes, or when no folder was found at all.
  if (trouvees != ApplisOri || trouvees.empty()) EnregistrerApplisDossier(CodeCab, CodeDos, trouvees);
}

void KELDossier::SynchroniserApplisDossiers() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT CAB_CODE, DOS_CODE, DOS_APPLI FROM DOSSIER");
  // A row with an unknown letter raises and ends the loop; the dossiers already passed keep their
  // update.
  for (q->First(); !q->Eof(); q->Next())
    SynchroniserApplisDossier(q->FieldByName("CAB_CODE").AsString(), q->FieldByName("DOS_CODE").AsString(),
                              ObtenirApplisDepuisChaineApplis(q->FieldByName("DOS_APPLI").AsString()));
}

// ---- Deletion checks --------------------------------------------------------------------------------------------

bool KELDossier::ControlerVerrous(const std::string& CodeCab, const std::string& CodeDos, TTypeAppli Appli) {
  // Lock files belong to the Jet engine, so with commons on a server there is nothing to look for
  // and the answer is yes.
  if (!CommunsSurJet()) return true;
  switch (Appli) {
    case aCompta: {
      const std::string rep = RepertoireCompta(CodeCab, CodeDos);
      // Both files must be free. When the first is held, the second is not examined and a stale
      // lock there stays in place.
      return VerrouLibre(Joindre(rep, "D_COMPTA.ldb")) && VerrouLibre(Joindre(rep, "D_REVISION.ldb"));
    }
    case aImmo: return VerrouLibre(Joindre(RepertoireCompta(CodeCab, CodeDos), "D_IMMO.ldb"));
    case aPaie: {
      const std::string rep = RepertoirePaie(CodeCab, CodeDos);
      // The 4 keeps to the payroll bases whose name has four characters after "D_PAIE", such as
      // "D_PAIE2024.LDB". The first held lock ends the search.
      for (const std::string& f : FichiersDe(rep, "D_PAIE", ".LDB", 4))
        if (!VerrouLibre(f)) return false;
      return VerrouLibre(Joindre(rep, "D_DSN.ldb"));
    }
    // The remaining applications have no lock file tested here, so this check never holds up their
    // deletion.
    default: return true;
  }
}

TKELEtatSupprDossier KELDossier::ControlerPossibiliteSuppressionDonnees(const std::string& CodeCab,
                                                                       const std::string& CodeDos, TTypeAppli Appli) {
  // The firm's own dossier is refused for every application, before anything is asked of the
  // operator.
  if (EstCodeDossierCabinetComptable(CodeCab, CodeDos)) return aesdErrDosCabinet;
  TKELEtatSupprDossier etat = aesdOk;
  if (Appli == aCompta) {
    std::unique_ptr<TKELQuery> q = RequeteDossier(CodeCab, CodeDos);
    if (!q->IsEmpty() && q->FieldByName("DOS_PUBLI_WEB").AsBoolean()) return aesdErrDosPubCompta;
    // True means the deletion must stop, because of connected users.
    if (TConnexionDossier::VerifierUtilisateursConnectes(false, false, CodeCab, CodeDos, true, false))
      return aesdAbandonVerouilleCompta;
  } else if (Appli == aPaie) {
    std::unique_ptr<TKELQuery> q = RequeteDossier(CodeCab, CodeDos);
    if (!q->IsEmpty() && q->FieldByName("DOS_PUBLI_WEB_PAIE").AsBoolean()) return aesdErrDosPubPaie;
    // Asked of the operator; a run without one answers No. Declined, the lock files stay as they are: their
    // test below would remove those nobody holds.
    if (!FichiersDe(RepertoirePaie(CodeCab, CodeDos), "", ".LDB").empty() &&
        KelMessageDlg::Afficher("Dossier actuellement verrouillé par un autre utilisateur en paie.\r\nVoulez-vous continuer ?",
                                mtWarning, mbYesNo, 0, mbNo) != mrYes)
      return aesdAbandonVerouillePaie;
  }
  // A Yes to the question above does not override a lock: a file still held ends in the same
  // refusal. The code returned depends only on payroll or not, so fixed assets report the
  // accounting one.
  if (!ControlerVerrous(CodeCab, CodeDos, Appli)) etat = Appli == aPaie ? aesdAbandonVerouillePaie : aesdAbandonVerouilleCompta;
  return etat;
}

TKELEtatSupprDossier KELDossier::ControlerPossibiliteSuppressionDossier(const std::string& CodeCab,
                                                                       const std::string& CodeDos) {
  const TAppli applis = ObtenirApplisDepuisCodeDos(CodeCab, CodeDos);
  // The first refusal is returned and the later applications are not examined. No dossier data
  // changes, but the checks can remove stale lock files and put the payroll question to the
  // operator.
  for (const TTypeAppli appli : {aCompta, aImmo, aPlaq, aPaie, aORI}) {
    if (applis.count(appli) == 0) continue;
    const TKELEtatSupprDossier etat = ControlerPossibiliteSuppressionDonnees(CodeCab, CodeDos, appli);
    if (etat != aesdOk) return etat;
  }
  return aesdOk;
}

// ---- Deletion -----------------------------------------------------------------------------------------------------

void KELDossier::RequetesServeurAppli(const std::string& CodeCab, const std::string& CodeDos, std::string& Requete,
                                      TTypeAppli Appli) {
  // A schema name reaches a DROP DATABASE on the server: checked before anything is deleted, and back-quoted.
  const auto DropSchema = [](const std::string& Schema) {
    if (!NomSchemaSQLValide(Schema)) throw EGestion(Format("Nom de base de données \"%s\" incorrect !", Schema));
    return Format("DROP DATABASE IF EXISTS `%s`;", Schema);
  };
  if (Appli == aCompta || Appli == aImmo) {
    // The statements are only added to Requete; nothing runs yet. Accounting and fixed assets name
    // the same schema, so a dossier with both gets the DROP twice, and IF EXISTS makes the second
    // one harmless.
    if (DossierExisteSurServeur(CodeDos))
      Requete += DropSchema(NomBaseMoteur(DataModuleBDDCommun().DatabaseC_COMMUN().Moteur(), "D_COMPTA", CodeCab, CodeDos));
  } else if (Appli == aPaie && !CommunsSurJet()) {
    // The name built for "D_PAIE" serves as a prefix, since a dossier can have several payroll
    // schemas. They are listed from the server's own catalogue.
    const std::string prefixe = NomBaseMoteur(DataModuleBDDCommun().DatabaseC_COMMUN().Moteur(), "D_PAIE", CodeCab, CodeDos);
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_COMMUN", "SELECT SCHEMA_NAME FROM INFORMATION_SCHEMA.SCHEMATA WHERE SCHEMA_NAME LIKE " +
                           SQLDossier().Texte(prefixe + "%"));
    // "_" is a wildcard of LIKE: only the names that truly begin with the prefix are dropped.
    for (q->First(); !q->Eof(); q->Next()) {
      const std::string schema = q->Fields()[0]->AsString();
      // For a prefix "a_b" LIKE would also return "axb2024", which this test leaves out.
      if (schema.starts_with(prefixe)) Requete += DropSchema(schema);
    }
  }
}

void KELDossier::SupprimerFichiersAppli(const std::string& CodeCab, const std::string& CodeDos, TTypeAppli Appli,
                                        std::vector<std::string>& Echecs) {
  // Accounting and fixed assets share one folder, which either of them empties. Applications other
  // than these and payroll delete no file.
  if (Appli == aCompta || Appli == aImmo) SupprimerFichiersRepertoire(RepertoireCompta(CodeCab, CodeDos), Echecs);
  else if (Appli == aPaie) SupprimerFichiersRepertoire(RepertoirePaie(CodeCab, CodeDos), Echecs);
}

void KELDossier::ExecuterRequeteServeurDossiers(const std::string& Requete) {
  // Without a statement no connection object is made, so a dossier held entirely in files does not
  // need the dossier server.
  if (Requete.empty()) return;
  std::unique_ptr<TKELDataBase> serveur = ConnexionServeurDossiers();
  // The cast is on a reference: an engine other than the MySQL one raises std::bad_cast instead of
  // running the text elsewhere.
  dynamic_cast<TKELMoteurMySQL&>(*serveur->Moteur()).MySQLDataBase().Executer(Requete);
}

// The work goes from what can refuse to what cannot be undone: checks and server statements
// prepared first, then the rows, then the files, and the schemas last. A return value other than
// aesdOk means no row, file or schema was deleted.
TKELEtatSupprDossier KELDossier::Supprimer(const std::string& CodeCab, const std::string& CodeDos) {
  std::unique_ptr<TKELQuery> q = RequeteDossier(CodeCab, CodeDos);
  if (q->IsEmpty()) throw EKELException("KELDossier.Supprimer()", "Dossier \"" + CodeDos + "\" non trouvé !", 0);
  // The letters are copied and the query released, because they are still needed after the DOSSIER
  // row is gone.
  const std::string lettres = q->FieldByName("DOS_APPLI").AsString();
  q.reset();
  // Called only for its exception: a folder name that is not accepted must stop the deletion while
  // the dossier is still whole.
  RepertoireSur(CodeCab, CodeDos);
  // All applications are checked before the first deletion. For "CIP", a refusal by payroll leaves
  // accounting and fixed assets untouched.
  for (const char c : lettres) {
    const TKELEtatSupprDossier etat = ControlerPossibiliteSuppressionDonnees(CodeCab, CodeDos, ObtenirAppliDepuisCodeAppli(c));
    if (etat != aesdOk) return etat;
  }
  std::string requete;
  // Prepared now because an incorrect schema name raises here, before any row or file has gone.
  for (const char c : lettres) RequetesServeurAppli(CodeCab, CodeDos, requete, ObtenirAppliDepuisCodeAppli(c));

  // The commons' rows go first, each base's in one write block: refused, they leave the dossier listed whole,
  // its files and server bases with it. Once it is no longer listed its files and server bases go; a file that
  // stays is reported, the dossier staying unlisted (a listed dossier over an empty folder would be worse).
  const std::string clause = ClauseDossier(CodeCab, CodeDos);
  {
    // The block is ended by Terminer only after the four deletions, and DOSSIER comes last, so the
    // rows that refer to the dossier are removed before it.
    TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDCommun().DatabaseC_COMMUN(), true);
    for (const char* table : {"BANQUE", "DOSSIER_COLLABORATEUR_SECURITE", "DOSSIER_SECU_EVOLUTION", "DOSSIER"})
      KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM " + std::string(table) + clause);
    bloc.Terminer();
  }
  if (ObtenirApplisDepuisChaineApplis(lettres).count(aCompta) != 0)
    AvecCommunCompta([&] {
      TKELDataBase& compta = DataModuleBDDCompta().DatabaseC_COMPTA();
      // This is another database, hence a block of its own: it is not tied to the one above, which
      // has already ended.
      TBlocEcriture bloc = TBlocEcriture::SurBase(compta, true);
      // A table whose dossier columns the firm's commons do not have yet holds no row of the dossier.
      for (const char* table : {"KEL_BANQUE", "MODULE_DECLARATIF_TVA"})
        if (compta.StructureChampExiste("DOS_CODE", table))
          KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM " + std::string(table) + clause);
      bloc.Terminer();
      // The value has no meaning; AvecCommunCompta needs one to return.
      return true;
    });
  ReinitialiserControleSecurite("DB_C_COMMUN");
  TDataModuleBDDCommun& commun = DataModuleBDDCommun();
  RafraichirSiOuverte(commun.TableDOSSIER_COLLABORATEUR_SECURITE());
  RafraichirSiOuverte(commun.TableDOSSIER_SECU_EVOLUTION());
  // The rights checks read the memory copies, not the tables, so without this reload they would go
  // on finding the deleted rows.
  ChargerSecuritesEnMemoire();
  RafraichirSiOuverte(commun.TableDOSSIER());

  std::vector<std::string> echecs;
  // The folder paths are built from the codes alone, so they can still be found although the
  // dossier's row no longer exists.
  for (const char c : lettres) SupprimerFichiersAppli(CodeCab, CodeDos, ObtenirAppliDepuisCodeAppli(c), echecs);
  SignalerFichiersNonSupprimes(
      Format("Le dossier \"%s\" est supprimé, mais ces fichiers n'ont pas pu être supprimés :", CodeDos), echecs);
  // Run last: if the server fails, the exception leaves with the rows deleted and the files
  // already dealt with.
  ExecuterRequeteServeurDossiers(requete);
  return aesdOk;
}

// Removes one application's data and keeps the dossier listed, unless that application was its
// only one. DOS_APPLI is not written on this path.
TKELEtatSupprDossier KELDossier::SupprimerDonneesAppli(const std::string& CodeCab, const std::string& CodeDos,
                                                       TTypeAppli Appli) {
  RepertoireSur(CodeCab, CodeDos);
  const TKELEtatSupprDossier etat = ControlerPossibiliteSuppressionDonnees(CodeCab, CodeDos, Appli);
  if (etat != aesdOk) return etat;
  // Its only application: the dossier goes whole, unless the deletion's own checks refuse it (a question answered
  // No there), which is then said rather than told as done.
  if (ObtenirApplisDepuisCodeDos(CodeCab, CodeDos) == TAppli{Appli}) return Supprimer(CodeCab, CodeDos);
  std::string requete;
  // Prepared before the files are deleted, for the same reason as in Supprimer: an incorrect
  // schema name must raise while everything is still there.
  RequetesServeurAppli(CodeCab, CodeDos, requete, Appli);
  std::vector<std::string> echecs;
  SupprimerFichiersAppli(CodeCab, CodeDos, Appli, echecs);
  SignalerFichiersNonSupprimes(Format("Ces fichiers du dossier \"%s\" n'ont pas pu être supprimés :", CodeDos), echecs);
  ExecuterRequeteServeurDossiers(requete);
  return aesdOk;
}

// ---- PAR_CABDOS ------------------------------------------------------------------------------------------------------

bool KELDossier::ReinitialiserDuParCabDos(const TAppli& Applis, const std::string& CabE, const std::string& DosE,
                                          const std::string& CabD, const std::string& DosD) {
  bool resultat = false;
  if (Applis.count(aPaie) != 0) resultat = ReinitialiserPaie_PARCABDOS(CabE, DosE, CabD, DosD);
  if (Applis.count(aCompta) != 0) resultat = ReinitialiserCompta_PARCABDOS(CabE, DosE, CabD, DosD);
  return resultat;
}

// The copies of a protected dossier's databases open without the fixed Jet password, as every protected
// dossier's files do here (the store keeps none, SecuriteDossier.h): the dossier they come from does not matter.
bool KELDossier::ReinitialiserCompta_PARCABDOS(const std::string&, const std::string&, const std::string& CabD,
                                               const std::string& DosD) {
  bool resultat = false;
  const std::string fichier = Joindre(RepertoireCompta(CabD, DosD), "D_COMPTA.MDB");
  // The file and the server are handled independently, not one or the other: a migrated dossier
  // keeps its files, and then both copies are reset. The result is true as soon as one of them
  // was.
  if (KELFichier::Existe(fichier)) {
    std::unique_ptr<TKELDataBase> base = KELBdd::CreerConnexion(fichier, "PAR_CABDOS", true);
    KELBdd::ExecuterSQL(*base, "UPDATE PARAMETRE_COMPTA SET PAR_CABDOS = ''");
    base->Close();
    resultat = true;
  }
  if (DossierExisteSurServeur(DosD)) {
    const std::string adresse = Trim(ParametrageCommun().AdrSrvDossiers);
    // The address is split at its first colon. "srv:3307" gives host "srv" and port "3307"; "srv"
    // has no colon, so substr up to npos keeps it whole and the port is empty. In "srv:abc" the
    // port is not a whole number and is passed as empty too.
    const size_t deuxPoints = adresse.find(':');
    int32_t port = 0;
    const std::string texte = deuxPoints == std::string::npos ? std::string() : adresse.substr(deuxPoints + 1);
    const TCompteSysteme compte = CompteSystemeSQL();
    // The schema name is made here from the code in lower case: dossier "AB12" is sought in
    // "compta_ab12".
    std::unique_ptr<TKELDataBase> base = KELBdd::CreerConnexionMariaDB(
        "compta_" + LowerCase(DosD), adresse.substr(0, deuxPoints), TryStrToInt(texte, port) ? texte : std::string(),
        compte.Utilisateur, compte.MotDePasse, RepertoireBase(), "DB_D_COMPTA.STRUCT", true);
    KELBdd::ExecuterSQL(*base, "UPDATE PARAMETRE_COMPTA SET PAR_CABDOS = ''");
    base->Close();
    resultat = true;
  }
  return resultat;
}

bool KELDossier::ReinitialiserPaie_PARCABDOS(const std::string&, const std::string&, const std::string& CabD,
                                             const std::string& DosD) {
  bool resultat = false;
  // No middle length is given, so every base whose name starts with "D_PAIE" is reset. An empty or
  // missing folder gives false.
  for (const std::string& fichier : FichiersDe(RepertoirePaie(CabD, DosD), "D_PAIE", ".MDB")) {
    // The try is inside the loop: a base that cannot be opened or updated is logged and the next
    // ones are still treated. True therefore means at least one base was reset, not all of them.
    try {
      std::unique_ptr<TKELDataBase> base = KELBdd::CreerConnexion(fichier, "DB_PAR_CABDOS", true);
      // The parameter table's name is asked for by alias, so the connection must already be open
      // under "DB_PAR_CABDOS". Each file uses that alias in turn, hence the Close before the next
      // one.
      KELBdd::ExecuterSQL(*base, "UPDATE " + NomTableParametre("DB_PAR_CABDOS") + " SET PAR_CABDOS = ''");
      base->Close();
      resultat = true;
    } catch (const std::exception& e) {
      KELLog::Signaler("KELDossier.ReinitialiserPaie_PARCABDOS(): Exception durant initialisation PAR_CABDOS : " +
                       MessageException(e));
    }
  }
  return resultat;
}

}  // namespace kel
