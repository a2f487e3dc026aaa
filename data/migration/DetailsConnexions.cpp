// The connected-users window's logic (see DetailsConnexions.h).
#include "data/migration/DetailsConnexions.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/FormatSettings.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"

namespace kel {

namespace {

// UTI_CODE holds the computer, "@", then the user. Sorting on what follows the "@" keeps one
// user's sessions together whatever the computer: for "PC7@ANNE", LEN 8 minus INSTR 4 takes the
// last 4 characters, "ANNE".
const char* const OrdreUtilisateur = "ORDER BY RIGHT(UTI_CODE, (LEN(UTI_CODE)-INSTR(UTI_CODE, \"@\")))";

// The function-local static is built at the first call, so a program can install its window at any
// moment of its start-up. It stays empty until then, which AfficherConnexionsMajImpossible tests.
std::function<void(const std::string&)>& FenetreConnexions() {
  static std::function<void(const std::string&)> fenetre;
  return fenetre;
}

}  // namespace

// RequeteListe and RequeteCompte share this filter, so the list and its count cover the same
// sessions. The name is compared in upper case, and rfind at position 0 is a prefix test.
std::string TDetailsConnexions::Filtre() const {
  if (!ModeMajBase) return std::string();
  const std::string nom = UpperCase(NomBase);
  if (nom == "C_COMMUN") return std::string();
  if (nom.rfind("C_PAIE", 0) == 0) return "WHERE (UTI_APPLI = \"P\")";
  return "WHERE (UTI_APPLI = \"C\")";
}

std::string TDetailsConnexions::RequeteListe(const std::string& Ordre) const {
  // The first %s takes "-1" or nothing: "PC7@ANNE" gives "PC7" without load balancing and "PC7@"
  // with it. Nothing separates the filter from Ordre but the filter's closing parenthesis, so a
  // new filter must keep that parenthesis or end with a blank.
  return Format("SELECT LEFT(UTI_CODE, (INSTR(UTI_CODE, \"@\")%s)) AS POSTE, RIGHT(UTI_CODE, (LEN(UTI_CODE)-INSTR(UTI_CODE, "
                "\"@\"))) AS COLLABORATEUR, UTI_DATE_HEURE, UTI_APPLI FROM UTILISATEUR %s",
                std::string(GestionLB ? "" : "-1"), Filtre()) +
         Ordre;
}

std::string TDetailsConnexions::RequeteCompte() const {
  return Format("SELECT COUNT(UTI_CODE) AS NB_ENREG FROM UTILISATEUR %s", Filtre());
}

std::string TDetailsConnexions::OrdreColonne(int32_t Colonne) const {
  switch (Colonne) {
    case 1: return GestionLB ? "ORDER BY UTI_CODE" : "ORDER BY LEFT(UTI_CODE, (INSTR(UTI_CODE, \"@\")-1))";
    case 2: return "ORDER BY UTI_DATE_HEURE";
    case 3: return "ORDER BY UTI_APPLI";
    // Column 0 and any number outside the list fall back to the order by user.
    default: return OrdreUtilisateur;
  }
}

std::string TDetailsConnexions::TexteImpossible() const {
  return Format("Mise à jour de la base de données (%s) impossible !", NomBase);
}

const char* TDetailsConnexions::TexteActualisation() {
  return "L'actualisation de la base se fera au prochain lancement après avoir fait sortir tous les utilisateurs de ";
}

std::string TDetailsConnexions::TexteApplications() const {
  const std::string nom = UpperCase(NomBase);
  const std::string applications =
      nom == "C_COMMUN" ? "KEL Compta - Paylora" : nom.rfind("C_PAIE", 0) == 0 ? "Paylora" : "KEL Compta";
  return applications + " - Liaison Excel";
}

std::vector<TDetailsConnexions::TSession> TDetailsConnexions::LireSessions(const std::string& Ordre) const {
  std::vector<TSession> sessions;
  std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete("DB_C_COMMUN", RequeteListe(Ordre));
  for (requete->First(); !requete->Eof(); requete->Next()) {
    TSession s;
    s.Poste = requete->FieldByName("POSTE").AsString();
    s.Collaborateur = requete->FieldByName("COLLABORATEUR").AsString();
    s.UtiAppli = requete->FieldByName("UTI_APPLI").AsString();
    s.Appli = s.UtiAppli == "P" ? "Paylora" : "KEL Compta";
    TField& date = requete->FieldByName("UTI_DATE_HEURE");
    // A null date leaves DateHeure empty instead of formatting a zero date.
    if (!date.IsNull()) {
      const TFormatSettings& f = FormatSettings();
      // With a blank between date and time, "05/03/2012 14:30:00" becomes "05/03/2012 - 14:30:00".
      // A blank inside the time format is replaced as well.
      s.DateHeure = StringReplace(FormatDateTime(f.ShortDateFormat + " " + f.LongTimeFormat, date.AsDateTime()), " ",
                                  " - ", rfReplaceAll);
    }
    sessions.push_back(std::move(s));
  }
  return sessions;
}

int32_t TDetailsConnexions::CompterSessions() const {
  std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete("DB_C_COMMUN", RequeteCompte());
  // COUNT without GROUP BY returns exactly one row, even on an empty table, so no Eof test is
  // needed.
  return requete->FieldByName("NB_ENREG").AsInteger();
}

void DefinirFenetreDetailsConnexions(std::function<void(const std::string&)> Fenetre) {
  FenetreConnexions() = std::move(Fenetre);
}

void AfficherConnexionsMajImpossible(const std::string& NomBase) {
  // An installed window takes over completely: no text is built and no session is read here.
  if (FenetreConnexions()) {
    FenetreConnexions()(NomBase);
    return;
  }
  TDetailsConnexions details;
  details.ModeMajBase = true;
  details.NomBase = NomBase;
  details.GestionLB = DataModuleBDDCommun().GestionLoadBalancing();
  std::string texte = details.TexteImpossible() + "\r\n" + details.TexteActualisation() + details.TexteApplications();
  // The texts are complete before the sessions are read, so a failing read only adds its error
  // message to them.
  try {
    const std::vector<TDetailsConnexions::TSession> sessions = details.LireSessions(OrdreUtilisateur);
    texte += "\r\nNombre d'utilisateurs : " + std::to_string(details.CompterSessions());
    for (const TDetailsConnexions::TSession& s : sessions)
      texte += "\r\n" + s.Collaborateur + " - " + s.Poste + " - " + s.DateHeure + " - " + s.Appli;
  } catch (const std::exception& e) {
    // Commons not open: the texts alone.
    texte += "\r\n" + MessageException(e);
  }
  KelMessageDlg::Afficher(texte, mtWarning, mbOKSeul);
}

}  // namespace kel
