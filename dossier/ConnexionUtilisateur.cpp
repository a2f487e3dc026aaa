// Sessions of connected users (see ConnexionUtilisateur.h).
#include "dossier/ConnexionUtilisateur.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <utility>
#include <vector>

#include "data/KELBdd.h"
#include "data/TMoteurDAO.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/engines/TKELMoteurJet.h"
#include "data/engines/TKELMoteurMySQL.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DossiersSQL.h"
#include "dossier/OutilsDossierInternes.h"
#include "dossier/SecuriteDossier.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELSysteme.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/Utf8.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

using outils_dossier::AliasCommun;
using outils_dossier::AliasDossier;
constexpr const char* Separateur = "\r\n";
constexpr const char* FormatJetDateHeure = "dd/mm/yyyy hh:mm:ss";

using outils_dossier::Litteral;

bool AccesEntrepriseSansCollaborateur() { return ConnexionCollaborateur().AccesClientComptaEntWeb(); }

// Whether the database of the alias is a MySQL one, directly or behind the remote service.
bool BaseMySQL(const std::string& Alias) {
  TKELDataBase* base = TKELDataBase::ChercherDataBase(Alias);
  if (base == nullptr || base->Moteur() == nullptr) return false;
  if (base->Moteur()->NomMoteur() == "MySQL") return true;
  auto* service = dynamic_cast<IKELMoteurWebService*>(base->Moteur());
  return service != nullptr && service->GetConnecte() && service->GetBaseMySQL();
}

// The current local time as the MySQL statements write it: year, month, day, hour, minute, second without
// leading zeros.
std::string MaintenantMySQL() {
  int a = 0, m = 0, j = 0, h = 0, n = 0, s = 0, ms = 0;
  const TDateTime maintenant = Now();
  DecodeDate(maintenant, a, m, j);
  DecodeTime(maintenant, h, n, s, ms);
  return Format("%d/%d/%d %d:%d:%d", a, m, j, h, n, s);
}

// The purge of the rows older than 12 hours, in the form of the alias's engine.
std::string RequetePurge(const std::string& Alias) {
  if (BaseMySQL(Alias))
    return Format("DELETE * FROM UTILISATEUR WHERE TIMESTAMPDIFF(HOUR, UTI_DATE_HEURE, \"%s\") > %d", MaintenantMySQL(),
                  AgePurgeConnexionHeures);
  return Format("DELETE * FROM UTILISATEUR WHERE (DateDiff(\"h\",Format(UTI_DATE_HEURE, \"%s\"),Format(\"%s\", \"%s\")) > %d)",
                FormatJetDateHeure, DateTimeToStr(Now()), FormatJetDateHeure, AgePurgeConnexionHeures);
}

// The condition "refreshed within 135 seconds", in the form of the alias's engine.
std::string ConditionConnecte(const std::string& Alias) {
  if (BaseMySQL(Alias))
    return Format("(TIMESTAMPDIFF(SECOND, UTI_DATE_HEURE, \"%s\") <= %d)", MaintenantMySQL(), DelaiConnexionSecondes);
  return Format("(DateDiff(\"s\", Format(UTI_DATE_HEURE, \"%s\"),Format(NOW(), \"%s\")) <= %d)", FormatJetDateHeure,
                FormatJetDateHeure, DelaiConnexionSecondes);
}

void Tracer(const char* Methode, const std::exception& e) {
  KELLog::Ecrire(Methode, NomClasseException(e) + " | " + MessageException(e));
}

// The values of the first column of a statement's rows.
TStringList LireCodes(const std::string& Alias, const std::string& Requete) {
  TStringList codes;
  std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete(Alias, Requete);
  for (requete->First(); !requete->Eof(); requete->Next()) codes.push_back(requete->Fields()[0]->AsString());
  return codes;
}

bool ApplicationSession(TListeAppli Appli, std::string& Lettre) {
  switch (Appli) {
    case aCompta:
    case aPlaq: Lettre = "C"; return true;
    case aImmo: Lettre = "I"; return true;
    case aPaie: Lettre = "P"; return true;
    case aORI: Lettre = "O"; return true;
    default: return false;
  }
}

// NomConnexion for a known column length (reading the length of a Jet column may cost a DAO engine).
std::string NomConnexionLongueur(int32_t Longueur) {
  return TConnexionUtilisateur::ComposerNomConnexion(KELSysteme::ObtenirNomOrdinateur(),
                                                     KELSysteme::ObtenirNomUtilisateur(),
                                                     AccesEntrepriseSansCollaborateur(), Longueur);
}

// The application the commons session of the running program stands for: only the suite's interactive
// accounting and payroll programs have one (accounting or year-end assistants: aCompta; else payroll: aPaie).
bool ApplicationProgramme(TListeAppli& Appli) {
  const std::string exe = KELSysteme::ObtenirNomExecutable();
  if (exe != "zozivedid.exe" && exe != "mrvpaie.exe") return false;
  const TAppli& enCours = AppliEnCours();
  if (enCours.count(aCompta) != 0 || enCours.count(aORI) != 0) Appli = aCompta;
  else if (enCours.count(aPaie) != 0) Appli = aPaie;
  else return false;
  return true;
}

}  // namespace

std::string& CodeSessionDossier() {
  static std::string code;
  return code;
}

std::string& ListeUtilisateursConnectes() {
  static std::string liste;
  return liste;
}

namespace {
// The company-access codes found by the last VerifierUtilisateursConnectes, each preceded by "\r\n": left out
// of the list above, they still count when somebody else enters on a journal.
std::string& SessionsEntrepriseConnectees() {
  static std::string liste;
  return liste;
}
}  // namespace

namespace {

// ---- The locks of this process's dossier sessions -------------------------------------------------------------

struct TVerrouSession {
  std::string Fichier;
  int Descripteur = -1;
};
// By session code: the sessions this process registered and has not left.
std::map<std::string, TVerrouSession>& VerrousSessions() {
  static std::map<std::string, TVerrouSession> verrous;
  return verrous;
}

// False only when another process holds the code's lock: it is registering that code at this very moment (two
// processes of one user read the same highest number). A lock that cannot be made at all is not a refusal.
bool PrendreVerrouSession(const std::string& Code) {
  if (VerrousSessions().count(Code) != 0) return false;
  const std::string fichier = TConnexionDossier::FichierVerrouSession(CodeCabinetEnCours(), CodeDossierEnCours(), Code);
  bool tenu = false;
  const int fd = VerrouillerFichierExclusif(fichier, 0600, tenu);
  if (fd < 0) return !tenu;
  VerrousSessions()[Code] = {fichier, fd};
  return true;
}

// The session is left: its lock goes; its file too once its row is gone, else it stays for the next check.
void RendreVerrouSession(const std::string& Code, bool LigneSupprimee) {
  auto it = VerrousSessions().find(Code);
  if (it == VerrousSessions().end()) return;
  if (LigneSupprimee) ::unlink(it->second.Fichier.c_str());
  ::close(it->second.Descripteur);
  VerrousSessions().erase(it);
}

// ---- The marks of the sessions waiting for the dossier's import ----------------------------------------------------

struct TAttenteImport {
  bool Marquer = false;
  bool ImportTenu = false;
  // By session code: the marks this process holds.
  std::map<std::string, TVerrouSession> Marques;
};
TAttenteImport& AttenteImport() {
  static TAttenteImport attente;
  return attente;
}

void MarquerAttenteImport(const std::string& Code) {
  TAttenteImport& a = AttenteImport();
  if (!a.Marquer || a.Marques.count(Code) != 0) return;
  const std::string fichier = TConnexionDossier::FichierAttenteImport(CodeCabinetEnCours(), CodeDossierEnCours(), Code);
  bool tenu = false;
  const int fd = VerrouillerFichierExclusif(fichier, 0600, tenu);
  if (fd < 0) return;
  a.Marques[Code] = {fichier, fd};
}

void RendreAttenteImport(const std::string& Code) {
  TAttenteImport& a = AttenteImport();
  auto it = a.Marques.find(Code);
  if (it == a.Marques.end()) return;
  ::unlink(it->second.Fichier.c_str());
  ::close(it->second.Descripteur);
  a.Marques.erase(it);
}

// Whether another process holds the session's mark: that session waits for the dossier's import. A mark left by
// an ended process is held by nobody; it is left to the next session of the same code, which takes it again.
bool SessionEnAttenteImport(const std::string& CodeCabinet, const std::string& CodeDossier, const std::string& Code) {
  if (AttenteImport().Marques.count(Code) != 0) return false;
  const std::string fichier = TConnexionDossier::FichierAttenteImport(CodeCabinet, CodeDossier, Code);
  const int fd = ::open(fichier.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool tenue = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return tenue;
}

// Whether the session is one of an ended process of this workstation: its file there, nobody holding it.
bool SessionTerminee(const std::string& CodeCabinet, const std::string& CodeDossier, const std::string& Code) {
  if (VerrousSessions().count(Code) != 0) return false;
  const std::string fichier = TConnexionDossier::FichierVerrouSession(CodeCabinet, CodeDossier, Code);
  const int fd = ::open(fichier.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  const bool libre = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  if (libre) ::unlink(fichier.c_str());
  ::close(fd);
  return libre;
}

// The sessions the last check found connected: the most recent activity and its session.
struct TDerniereActivite {
  std::string Code;
  TDateTime Quand = 0;
};
TDerniereActivite& DerniereActiviteConnectes() {
  static TDerniereActivite activite;
  return activite;
}

}  // namespace

// ---- TConnexionUtilisateur -------------------------------------------------------------------------------------

std::string TConnexionUtilisateur::ComposerNomConnexion(const std::string& Ordinateur, const std::string& Utilisateur,
                                                        bool AccesEntreprise, int32_t Longueur) {
  const std::string prefixe =
      AccesEntreprise ? std::string(MarqueurAccesEntreprise) : utf8::Milieu(Ordinateur, 0, LongueurNomOrdinateurConnexion);
  return Trim(utf8::Milieu(prefixe + "@" + Utilisateur, 0, static_cast<size_t>(std::max<int32_t>(Longueur, 0))));
}

std::string TConnexionUtilisateur::NomConnexion() { return NomConnexionLongueur(LongueurUTI_CODE()); }

int32_t TConnexionUtilisateur::LongueurUTI_CODE() {
  TKELDataBase* commun = TKELDataBase::ChercherDataBase(AliasCommun);
  TKELDAL* moteur = commun != nullptr ? commun->Moteur() : nullptr;
  if (auto* mysql = dynamic_cast<TKELMoteurMySQL*>(moteur)) {
    std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete(
        AliasCommun, Format("SELECT CHARACTER_MAXIMUM_LENGTH FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = %s "
                            "AND TABLE_NAME = \"UTILISATEUR\" AND COLUMN_NAME = \"UTI_CODE\"",
                            Litteral(mysql->MySQLDataBase().DatabaseName())));
    if (requete->Eof() || requete->Fields()[0]->IsNull()) return LongueurUTI_CODEDefaut;
    return requete->Fields()[0]->AsInteger();
  }
  if (auto* jet = dynamic_cast<TKELMoteurJet*>(moteur)) {
    // The commons' open connection knows the file's definitions: a database opened for this would read them again.
    if (TADOConnection* connexion = jet->ConnexionADO(); connexion != nullptr && connexion->Connected())
      return TailleChampDAO(connexion->Lite(), "UTILISATEUR", "UTI_CODE");
    return KELBdd::RecupererLongueurChamp(jet->Source(), "UTILISATEUR", "UTI_CODE");
  }
  if (moteur == nullptr) {
    const std::string fichier = KELFichier::TrouverSansCasse(ParametrageCommun().RepCommun + "/C_COMMUN.MDB");
    if (KELFichier::Existe(fichier)) return KELBdd::RecupererLongueurChamp(fichier, "UTILISATEUR", "UTI_CODE");
  }
  return LongueurUTI_CODEDefaut;
}

TKELInfosUtilisateur TConnexionUtilisateur::RecupererInfosUtilisateur() {
  TKELInfosUtilisateur infos;
  infos.CodeCollaborateur = CodeCollaborateur();
  const std::string& libelle = ParametrageCommun().LibelleEnvironnement;
  infos.LibelleConfigEnCours = utf8::Longueur(libelle) > 40 ? utf8::Milieu(libelle, 0, 40) + "..." : libelle;
  // The client-database component, which would give the collaborator's full identity, is absent here:
  // the initials come from the commons.
  std::string nom;
  if (!infos.CodeCollaborateur.empty()) {
    if (KELBdd::ExisteValeur(AliasCommun, "COLLABORATEUR", "COL_CODE", infos.CodeCollaborateur))
      nom = KELBdd::RecupererValeurChampStr(AliasCommun, "COLLABORATEUR", "COL_CODE", infos.CodeCollaborateur, "COL_LIB");
    else
      nom = ConnexionCollaborateur().CodeDosProdDeQuibClient();
  }
  TStringList mots;
  const TStringListJoignable decoupe(Trim(nom), " ");
  for (const std::string& mot : decoupe.Elements())
    if (!mot.empty()) mots.push_back(mot);
  if (mots.size() >= 2) {
    infos.Nom = utf8::Milieu(mots[0], 0, 1);
    infos.Prenom = utf8::Milieu(mots[1], 0, 1);
  } else if (mots.size() == 1) {
    infos.Nom = utf8::Milieu(mots[0], 0, 2);
  }
  return infos;
}

// ---- TConnexionCommun ------------------------------------------------------------------------------------------

bool TConnexionCommun::ConnexionUtilisateur(TListeAppli Appli) {
  KELBdd::ExecuterSQL(AliasCommun, RequetePurge(AliasCommun));
  if (AccesEntrepriseSansCollaborateur()) return true;
  if (KELSysteme::ObtenirNomExecutable() == "mrvpaie.exe" && Appli == aCompta) return true;
  std::string lettre;
  if (!ApplicationSession(Appli, lettre)) return true;
  const std::string code = NomConnexion();
  std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete(
      AliasCommun, Format("SELECT COUNT(*) AS NB FROM UTILISATEUR WHERE (UTI_CODE = %s) AND (UTI_APPLI = %s)",
                          Litteral(code), Litteral(lettre)));
  if (requete->FieldByName("NB").AsInteger() == 0)
    KELBdd::ExecuterSQL(AliasCommun, Format("INSERT INTO UTILISATEUR (UTI_CODE, UTI_APPLI, UTI_DATE_HEURE) VALUES (%s, %s, NOW())",
                                            Litteral(code), Litteral(lettre)));
  return true;
}

void TConnexionCommun::DeconnexionUtilisateur(TListeAppli Appli) {
  if (AccesEntrepriseSansCollaborateur()) return;
  std::string condition;
  if (Appli == aCompta)
    condition = Format("(UTI_APPLI = %s) OR (UTI_APPLI = %s)", Litteral("C"), Litteral("O"));
  else if (Appli == aPaie || Appli == aORI)
    condition = Format("UTI_APPLI = %s", Litteral(Appli == aPaie ? "P" : "O"));
  else
    return;
  KELBdd::ExecuterSQL(AliasCommun, Format("DELETE * FROM UTILISATEUR WHERE (UTI_CODE = %s) AND (%s)",
                                          Litteral(NomConnexion()), condition));
}

void TConnexionCommun::ConnecterUtilisateur() {
  TListeAppli appli;
  if (ApplicationProgramme(appli)) ConnexionUtilisateur(appli);
}

void TConnexionCommun::DeConnecterUtilisateur() {
  TListeAppli appli;
  if (ApplicationProgramme(appli)) DeconnexionUtilisateur(appli);
}

// ---- TConnexionDossier -----------------------------------------------------------------------------------------

void TConnexionDossier::ConnecterUtilisateur() {
  try {
    KELBdd::ExecuterSQL(AliasDossier, RequetePurge(AliasDossier));
  } catch (const std::exception& e) {
    Tracer("TConnexionDossier.ConnecterUtilisateur", e);
    return;
  }
  // Two processes of one user starting together read the same highest number: the code's lock, taken before
  // the row is written, tells the second one, which takes the next number (its row would fail on the key and
  // both would share one session, each refusing the other's import).
  TStringList pris;
  for (int essai = 0;; ++essai) {
    try {
      CodeSessionDossier() = GenererUTI_CODEAvecNumero(pris);
      if (!PrendreVerrouSession(CodeSessionDossier()) && essai < 20) {
        pris.push_back(CodeSessionDossier());
        continue;
      }
      // Marked before its row is there: a run that sees the row sees the mark.
      MarquerAttenteImport(CodeSessionDossier());
      KELBdd::ExecuterSQL(AliasDossier, Format("INSERT INTO UTILISATEUR (UTI_CODE, UTI_DATE_HEURE) VALUES (%s, NOW())",
                                               Litteral(CodeSessionDossier())));
      return;
    } catch (const std::exception& e) {
      Tracer("TConnexionDossier.ConnecterUtilisateur", e);
      return;
    }
  }
}

void TConnexionDossier::DeConnecterUtilisateur() { DeConnecterUtilisateur(CodeSessionDossier()); }

void TConnexionDossier::DeConnecterUtilisateur(const std::string& NomUtilisateur) {
  bool supprimee = false;
  try {
    KELBdd::ExecuterSQL(AliasDossier, Format("DELETE * FROM UTILISATEUR WHERE (UTI_CODE = %s)", Litteral(NomUtilisateur)));
    supprimee = true;
  } catch (const std::exception& e) {
    Tracer("TConnexionDossier.DeConnecterUtilisateur", e);
  }
  RendreVerrouSession(NomUtilisateur, supprimee);
  RendreAttenteImport(NomUtilisateur);
}

void TConnexionDossier::AttendreImport(bool Attente) {
  TAttenteImport& a = AttenteImport();
  a.Marquer = Attente;
  if (Attente) return;
  while (!a.Marques.empty()) RendreAttenteImport(a.Marques.begin()->first);
}

void TConnexionDossier::DefinirImportTenu(bool ImportTenu) { AttenteImport().ImportTenu = ImportTenu; }

std::string TConnexionDossier::ComposerUTI_CODEAvecNumero(const std::string& Nom, const TStringList& CodesExistants,
                                                          int32_t Longueur) {
  static const std::string Marque = "¤";
  int32_t plusGrand = 0;
  for (const std::string& existant : CodesExistants) {
    if (existant.empty()) continue;
    int32_t numero = 0;
    const size_t marque = existant.rfind(Marque);
    if (marque == std::string::npos || !TryStrToInt(existant.substr(marque + Marque.size()), numero)) numero = 0;
    plusGrand = std::max(plusGrand, numero);
  }
  std::string code = Nom + Marque + std::to_string(static_cast<int64_t>(plusGrand) + 1);
  if (utf8::Longueur(code) > static_cast<size_t>(std::max<int32_t>(Longueur, 0))) {
    const size_t arobase = code.find('@');
    const size_t marque = code.rfind(Marque);
    if (arobase == std::string::npos || marque == std::string::npos || marque < arobase)
      throw EGestion("Format de code utilisateur invalide");
    const std::string fin = code.substr(arobase);
    const size_t place = static_cast<size_t>(std::max<int64_t>(
        0, static_cast<int64_t>(Longueur) - static_cast<int64_t>(utf8::Longueur(fin))));
    code = utf8::Milieu(code.substr(0, arobase), 0, place) + fin;
  }
  return code;
}

std::string TConnexionDossier::GenererUTI_CODEAvecNumero(const TStringList& Pris) {
  const int32_t longueur = LongueurUTI_CODE();
  const std::string nom = NomConnexionLongueur(longueur);
  TStringList codes =
      LireCodes(AliasDossier, Format("SELECT UTI_CODE FROM UTILISATEUR WHERE (UTI_CODE LIKE %s)", Litteral(nom + "*")));
  codes.insert(codes.end(), Pris.begin(), Pris.end());
  return ComposerUTI_CODEAvecNumero(nom, codes, longueur);
}

void TConnexionDossier::MAJConnexion() {
  const std::string code = Litteral(CodeSessionDossier());
  try {
    if (BaseMySQL(AliasDossier)) {
      KELBdd::ExecuterSQL(AliasDossier, Format("INSERT INTO UTILISATEUR (UTI_CODE, UTI_DATE_HEURE) VALUES (%s, NOW()) ON "
                                               "DUPLICATE KEY UPDATE UTI_DATE_HEURE = NOW()",
                                               code));
      return;
    }
    if (KELBdd::StockageFichier(AliasDossier))
      // SQLite refuses HAVING on a query whose columns hold no aggregate: the same "insert when missing".
      KELBdd::ExecuterSQL(AliasDossier, Format("INSERT INTO UTILISATEUR (UTI_CODE, UTI_DATE_HEURE) SELECT %s, NOW() "
                                               "WHERE NOT EXISTS (SELECT * FROM UTILISATEUR WHERE UTI_CODE = %s)",
                                               code, code));
    else
      KELBdd::ExecuterSQL(AliasDossier, Format("INSERT INTO UTILISATEUR (UTI_CODE, UTI_DATE_HEURE) SELECT %s, NOW() FROM "
                                               "UTILISATEUR WHERE UTI_CODE = %s HAVING COUNT(*) = 0",
                                               code, code));
    KELBdd::ExecuterSQL(AliasDossier,
                        Format("UPDATE UTILISATEUR SET UTI_DATE_HEURE = NOW() WHERE UTI_CODE=%s AND EXISTS (SELECT * FROM "
                               "UTILISATEUR WHERE UTI_CODE=%s)",
                               code, code),
                        true);
  } catch (const std::exception& e) {
    Tracer("TConnexionDossier.MAJConnexion", e);
  }
}

bool TConnexionDossier::VerifierUtilisateursConnectes(bool AfficherErreur, bool DossierOuvert,
                                                      const std::string& CodeCabinet, const std::string& CodeDossier,
                                                      bool EstControleUtilisateurEnCours, bool ControlerModeAccesClient) {
  bool resultat = false;
  ListeUtilisateursConnectes().clear();
  SessionsEntrepriseConnectees().clear();
  if (DataModuleBDDCommun().ModeAccesClient() && !ControlerModeAccesClient) return false;

  std::string alias = AliasDossier;
  std::unique_ptr<TKELDataBase> prive;
  if (!DossierOuvert) {
    if (AppliEnCours().count(aCompta) == 0) return false;
    const std::string fichier = KELFichier::TrouverSansCasse(ParametrageCommun().RepCompta + "/" +
                                                             NomRepertoireDossier(CodeCabinet, CodeDossier) + "/D_COMPTA.MDB");
    // A dossier held on the dossiers' server has no file: its schema is the base looked for.
    if (!BaseExiste("D_COMPTA.MDB", CodeCabinet, CodeDossier)) {
      if (AfficherErreur)
        KelMessageDlg::Afficher(Format("Le fichier D_COMPTA du dossier %s est introuvable !", CodeDossier), mtWarning,
                                mbOKSeul);
      return false;
    }
    alias = "DB_COMPTA_DOSSIER";
    prive = std::make_unique<TKELDataBase>();
    prive->SetName(alias);
    prive->SetDatabaseName(alias);
    prive->SetNomFichierStruct("DB_D_COMPTA.STRUCT");
    // A protected dossier is read without asking its password: the store of this build has no encryption,
    // so its fixed Jet password is never given to the engine (see SecuriteDossier.h).
    if (DossierAvecMDP(CodeCabinet, CodeDossier))
      InitBDD(prive.get(), fichier, false, "", CodeCabinet, CodeDossier);
    else if (!InitBDDDossier(CodeCabinet, CodeDossier, prive.get(), fichier, false))
      return false;
  }

  std::string requete = "SELECT UTI_CODE, UTI_DATE_HEURE FROM UTILISATEUR WHERE ";
  if (!EstControleUtilisateurEnCours) requete += Format("(UTI_CODE <> %s) AND ", Litteral(CodeSessionDossier()));
  requete += ConditionConnecte(alias);
  DerniereActiviteConnectes() = TDerniereActivite();
  const std::string cabinet = DossierOuvert || CodeCabinet.empty() ? CodeCabinetEnCours() : CodeCabinet;
  const std::string dossier = DossierOuvert || CodeDossier.empty() ? CodeDossierEnCours() : CodeDossier;
  try {
    std::vector<std::pair<std::string, TDateTime>> sessions;
    {
      std::unique_ptr<TKELQuery> lues = KELBdd::CreerRequete(alias, requete);
      for (lues->First(); !lues->Eof(); lues->Next()) {
        const TField& quand = *lues->Fields()[1];
        sessions.emplace_back(lues->Fields()[0]->AsString(), quand.IsNull() ? 0 : quand.AsDateTime());
      }
    }
    for (const auto& [code, quand] : sessions) {
      if (SessionTerminee(cabinet, dossier, code)) {
        // Its process has ended: the row it could not delete goes now.
        try {
          KELBdd::ExecuterSQL(alias, Format("DELETE * FROM UTILISATEUR WHERE (UTI_CODE = %s)", Litteral(code)));
        } catch (const std::exception& e) {
          Tracer("TConnexionDossier.VerifierUtilisateursConnectes", e);
        }
        continue;
      }
      if (AttenteImport().ImportTenu && SessionEnAttenteImport(cabinet, dossier, code)) continue;
      // A session that left after the rows were read deleted its row before letting its locks go: read again,
      // its row gone, it no longer counts (its freed locks would otherwise make it look live and not waiting).
      if (LireCodes(alias, Format("SELECT UTI_CODE FROM UTILISATEUR WHERE (UTI_CODE = %s)", Litteral(code))).empty())
        continue;
      resultat = true;
      if (code.find(MarqueurAccesEntreprise) == std::string::npos)
        ListeUtilisateursConnectes() += Separateur + code;
      else
        SessionsEntrepriseConnectees() += Separateur + code;
      if (quand >= DerniereActiviteConnectes().Quand) DerniereActiviteConnectes() = {code, quand};
    }
  } catch (const std::exception&) {
    // The check answers with what it could read.
  }

  if (AfficherErreur && resultat) {
    const std::string message =
        ListeUtilisateursConnectes().empty()
            ? std::string("Un ou plusieurs utilisateurs i-Praxova sont actuellement connectés sur ce dossier")
            : "Un ou plusieurs collaborateurs sont actuellement connectés sur ce dossier :" + ListeUtilisateursConnectes();
    KELLog::Signaler(message);
    KelMessageDlg::Afficher(message, mtWarning, mbOKSeul);
  }
  return resultat;
}

// Named from the firm, the dossier and the session code (FNV-1a), so that the next process of this
// workstation finds it.
std::string TConnexionDossier::FichierVerrouSession(const std::string& CodeCabinet, const std::string& CodeDossier,
                                                     const std::string& Code) {
  uint64_t h = 14695981039346656037ull;
  for (const unsigned char c : CodeCabinet + '\x1f' + CodeDossier + '\x1f' + Code) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return KELChemin::GetCheminTempUtilisateur() + Format("/kel-session-%016llx.lck", static_cast<unsigned long long>(h));
}

std::string TConnexionDossier::FichierAttenteImport(const std::string& CodeCabinet, const std::string& CodeDossier,
                                                     const std::string& Code) {
  std::string fichier = FichierVerrouSession(CodeCabinet, CodeDossier, Code);
  return fichier.substr(0, fichier.size() - 4) + ".import.lck";
}

std::string TConnexionDossier::EcheanceUtilisateursConnectes() {
  const TDerniereActivite& a = DerniereActiviteConnectes();
  if (a.Code.empty() || a.Quand <= 0) return std::string();
  // It counts while its time stamp is at most 135 seconds old.
  const TDateTime fin = a.Quand + (DelaiConnexionSecondes + 1) / 86400.0;
  return Format("La session \"%s\" s'est manifestée pour la dernière fois à %s : si son programme ne s'exécute plus, "
                "elle ne compte plus à partir de %s.",
                a.Code, FormatDateTime("hh:nn:ss", a.Quand), FormatDateTime("hh:nn:ss", fin));
}

std::unique_ptr<TCleValeur> TConnexionDossier::RecupererListeUtilisateursConnectes() {
  try {
    const TStringList codes = LireCodes(
        AliasDossier, Format("SELECT UTI_CODE FROM UTILISATEUR WHERE (UTI_CODE <> %s)", Litteral(CodeSessionDossier())));
    if (codes.empty()) return nullptr;
    auto liste = std::make_unique<TCleValeur>();
    for (const std::string& code : codes)
      liste->Ajouter(code, code.find(MarqueurAccesEntreprise) != std::string::npos ? "2" : "1");
    return liste;
  } catch (const std::exception& e) {
    Tracer("TConnexionDossier.RecupererListeUtilisateursConnectes", e);
    return nullptr;
  }
}

bool TConnexionDossier::RecupererUtilisateursEntrepriseConnecte() {
  try {
    // "#" matches a digit in Jet patterns: the marker is written "[#]" there.
    const std::string motif = BaseMySQL(AliasDossier) ? std::string(MarqueurAccesEntreprise) + "@%" : "[#]AC@*";
    return !LireCodes(AliasDossier, Format("SELECT UTI_CODE FROM UTILISATEUR WHERE (UTI_CODE LIKE %s)  AND %s",
                                           Litteral(motif), ConditionConnecte(AliasDossier)))
                .empty();
  } catch (const std::exception& e) {
    Tracer("TConnexionDossier.RecupererUtilisateursEntrepriseConnecte", e);
    return false;
  }
}

// ---- TConnexionJournal -----------------------------------------------------------------------------------------

void TConnexionJournal::ConnecterUtilisateurJournal(TUtiModule Module, const std::string& SousModule) {
  try {
    VerifierUtilisateursConnectes(false, true, CodeCabinetEnCours(), CodeDossierEnCours(), false, true);
    std::string liste;
    const TStringListJoignable connectes(ListeUtilisateursConnectes() + SessionsEntrepriseConnectees(), Separateur);
    for (const std::string& code : connectes.Elements())
      if (!code.empty()) liste += (liste.empty() ? "" : ",") + Litteral(code);
    const std::string session = Litteral(CodeSessionDossier());
    // Without any other connected session there is nobody to warn (and "IN ()" is no valid list).
    if (!liste.empty()) {
      std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete(
          AliasDossier, Format("SELECT UTI_CODE, UTI_MODULE, UTI_SOUS_MODULE FROM UTILISATEUR WHERE UTI_CODE <> %s AND "
                               "UTI_CODE IN (%s)",
                               session, liste));
      std::string occupes;
      bool entreprise = false;
      for (requete->First(); !requete->Eof(); requete->Next()) {
        if (requete->FieldByName("UTI_MODULE").AsInteger() != 0 &&
            requete->FieldByName("UTI_SOUS_MODULE").AsString() == SousModule) {
          const std::string code = requete->FieldByName("UTI_CODE").AsString();
          if (code.find(MarqueurAccesEntreprise) != std::string::npos)
            entreprise = true;
          else
            occupes += Separateur + code;
        }
      }
      // A company user on the journal is named by the platform, not by a code of his.
      if (entreprise)
        KelMessageDlg::Afficher("ATTENTION !!! Un ou plusieurs utilisateurs i-Praxova sont déjà en cours de saisie sur le journal.",
                                mtWarning, mbOKSeul);
      else if (!occupes.empty())
        KelMessageDlg::Afficher(
            "ATTENTION !!! Un ou plusieurs collaborateurs sont déjà en cours de saisie sur le journal : " + occupes,
            mtWarning, mbOKSeul);
    }
    KELBdd::ExecuterSQL(AliasDossier, Format("UPDATE UTILISATEUR SET UTI_MODULE = %d, UTI_SOUS_MODULE = %s WHERE UTI_CODE = %s",
                                             static_cast<int>(Module), Litteral(SousModule), session));
  } catch (const std::exception& e) {
    Tracer("TConnexionJournal.ConnecterUtilisateurJournal", e);
  }
}

void TConnexionJournal::DeConnecterUtilisateurJournal() {
  try {
    KELBdd::ExecuterSQL(AliasDossier, Format("UPDATE UTILISATEUR SET UTI_MODULE = %d, UTI_SOUS_MODULE = %s WHERE UTI_CODE = %s",
                                             static_cast<int>(tumSaisieLibre), Litteral(""),
                                             Litteral(CodeSessionDossier())));
  } catch (const std::exception& e) {
    Tracer("TConnexionJournal.DeConnecterUtilisateurJournal", e);
  }
}

}  // namespace kel
