/*
 * Turns a requested kind of filing into a selection, the list's filters into a Jet SQL statement
 * on the filing log, and the resulting rows into records ready to show. The selection letter links
 * the steps: it decides the title, the families searched and the default year. LireEnvoisEDI runs
 * the main path: build the statement, test each row against the collaborator's rights, copy the
 * rows kept, then look up dossier names in the common database. The other functions work on their
 * arguments alone, for periods, attestations and file searches, and nothing here keeps changeable
 * state between calls.
 */
#include "edi/SuiviEnvoisEDI.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DroitsCollaborateur.h"
#include "edi/JournalEnvoisEDI.h"
#include "edi/LectureCR.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFichier.h"
#include "foundation/KELListes.h"
#include "foundation/KELValSQL.h"

namespace kel {

namespace fs = std::filesystem;

namespace {

// Every literal is quoted through this one dialect object. The statements themselves also use Jet
// forms, such as DateSerial, double-quoted text and the * wildcard, so changing the dialect here
// alone would not be enough.
const KELValSQL& SqlSuivi() { return KELValSQLJet::Instance(); }

// Tested on selection letters, not on row types. "§" and "£" are the combined payroll selections,
// which no row filter compares with GET_TYPE_EDI directly.
bool LettrePaieSuivi(const std::string& Lettre) {
  return Lettre == "B" || Lettre == "M" || Lettre == "U" || Lettre == "D" || Lettre == "§" || Lettre == "£";
}

// Gives a clause with its leading AND and trailing space, ready to append: {"B", "M"} becomes AND
// (GET_TYPE_EDI IN (...)) with both letters quoted. At least one letter is required, since an
// empty IN () is not valid SQL.
std::string UneDesFamillesSuivi(std::initializer_list<const char*> Lettres) {
  std::string r;
  for (const char* l : Lettres) r += (r.empty() ? "" : ", ") + SqlSuivi().Texte(l);
  return "AND (GET_TYPE_EDI IN (" + r + ")) ";
}

// Passes year, month and day as numbers, so the statement does not depend on the regional date
// format: 5 March 2024 gives DateSerial(2024,3,5). Any time of day is dropped.
std::string DateSerialSuivi(TDateTime Date) {
  int a = 0, m = 0, j = 0;
  DecodeDate(Date, a, m, j);
  return Format("DateSerial(%d,%d,%d)", a, m, j);
}

// A level that is missing counts as empty.
std::string NiveauHorsSuivi(const char* Champ) {
  // In SQL, NULL NOT IN (...) is not true, so without the IS NULL test the rows with no level
  // would be lost. Champ goes in unquoted and must be a column name, never a user's text.
  return Format("((%s IS NULL) OR (%s NOT IN (\"A\", \"P\", \"T\")))", Champ, Champ);
}

}  // namespace

// A kind not listed gets the same selection as teTous. Single kinds leave Familles at feAucune.
// Preset does not identify a kind, as several share the value 3; use Lettre for that.
TSelectionEnvoisEDI SelectionEnvoisEDI(TTypeEnvoiEdi Type) {
  TSelectionEnvoisEDI s;
  // Sets the three values that vary in each case, payroll ones included. Whatever a case does not
  // set afterwards keeps the default of the structure.
  auto compta = [&s](const char* Lettre, const char* TypeEDI, int Preset) {
    s.Lettre = Lettre;
    s.TypeEDI = TypeEDI;
    s.Preset = Preset;
  };
  switch (Type) {
    case teTous: compta("*", "", 0); s.Familles = feCompta; s.PremierVisible = true; break;
    case teTDFC: compta("F", "TDFC", 1); s.PremierVisible = true; break;
    case teTVA: compta("T", "TVA", 2); s.TypeDeclVisible = false; break;
    case tePAYE: compta("P", "PAIMT", 3); break;
    case teREQUETE: compta("R", "REQUETE", 3); break;
    case tePart: compta("A", "PART", 3); break;
    case teDUCS: compta("B", "DUCS", 1); break;
    case teMUTUELLE: compta("M", "MUTUELLE", 2); break;
    case teDADSU: compta("U", "DADS-U", 3); break;
    case teDNA: compta("D", "DNA", 4); break;
    case teTousPaie: compta("§", "", 0); s.Familles = fePaie; break;
    case teDucsMutuelle: compta("£", "", 0); s.Familles = feDucsMutuelle; break;
    default: compta("*", "", 0); s.Familles = feCompta; s.PremierVisible = true; break;
  }
  // Derived from the letter, so it must come after the switch.
  s.Paie = LettrePaieSuivi(s.Lettre);
  return s;
}

// "*" has no family word and "P" would show "PAIMT", hence their own wordings. The others insert
// TypeEDI, as in: Gestion des envois EDI TVA du cabinet "001 - Martel".
std::string TitreGestionEnvoisEDI(const TSelectionEnvoisEDI& Selection, const std::string& CodeCabinet,
                                  const std::string& NomCabinet) {
  const std::string cabinet = " du cabinet \"" + CodeCabinet + " - " + NomCabinet + "\"";
  if (Selection.Lettre == "*") return "Gestion des envois EDI" + cabinet;
  if (Selection.Lettre == "P") return "Gestion des envois EDI-Paiement" + cabinet;
  return "Gestion des envois EDI " + Selection.TypeEDI + cabinet;
}

namespace {
// Shared by the list and the single-row read, each adding its own WHERE. LigneEnvoiEDI reads these
// columns by name, so a field added there must be added here too.
const char* const ColonnesEnvoisEDI =
    "SELECT GET_TYPE_ENVOI, GET_NIVEAU_ACC, GET_NIVEAU_ACS, GET_TYPE_EDI, GET_PREM_ENVOI, GET_FICHIER, GET_CODE, "
    "GET_HEURE, GET_DATE, GET_MILLESIME, GET_ATTESTATION_OG, GET_MOTIF_ARS, GET_NUM, GET_MOTIF_CR, "
    "GET_DATE_RECEPT_CR, GET_HEURE_RECEPT_CR, CAB_CODE, GET_MTT_TELEREGLER, DOS_CODE, GET_TYPE_DECL, "
    "GET_IDENT_DEST, GET_COL_CODE, GET_ROF, GET_NUM_DECL, GET_DADS, GET_FIC_MOTIF_CR, GET_FIC_MOTIF_ARS "
    "FROM GEN_EDI_TDFC";
}  // namespace

// Filters add up with AND, and a label that matches no known choice, such as "Tous", adds no
// restriction. Famille counts only for the combined letters "*", "§" and "£"; with a single letter
// it is ignored.
std::string RequeteEnvoisEDI(const TFiltresEnvoisEDI& f) {
  // The always-true condition lets every later filter start with AND, whichever ones are present.
  std::string q = std::string(ColonnesEnvoisEDI) + " WHERE (1 = 1) ";
  if (f.Lettre == "*") {
    static const std::pair<const char*, const char*> familles[] = {
        {"TDFC", "F"}, {"TVA", "T"}, {"Paiement", "P"}, {"Requête", "R"}, {"PART", "A"}};
    // Stays empty when the label is not in the table, and the selection then covers all five
    // accounting letters. "TVA" narrows it to "T".
    std::string lettre;
    for (const auto& [nom, l] : familles)
      if (f.Famille == nom) lettre = l;
    q += lettre.empty() ? UneDesFamillesSuivi({"F", "T", "P", "R", "A"}) : UneDesFamillesSuivi({lettre.c_str()});
  } else if (f.Lettre == "§") {
    // "DSN" gives the row type "S", which has no selection letter of its own and is reached
    // through "§".
    static const std::pair<const char*, const char*> familles[] = {
        {"DUCS", "B"}, {"Mutuelle", "M"}, {"DADSU", "U"}, {"DNA", "D"}, {"DSN", "S"}};
    std::string lettre;
    for (const auto& [nom, l] : familles)
      if (f.Famille == nom) lettre = l;
    q += lettre.empty() ? UneDesFamillesSuivi({"B", "M", "D", "U", "S"}) : UneDesFamillesSuivi({lettre.c_str()});
  } else if (f.Lettre == "£") {
    q += f.Famille == "DUCS" ? UneDesFamillesSuivi({"B"}) : f.Famille == "Mutuelle" ? UneDesFamillesSuivi({"M"}) : UneDesFamillesSuivi({"B", "M"});
  } else {
    q += "AND (GET_TYPE_EDI = " + SqlSuivi().Texte(f.Lettre) + ") ";
  }
  // The patterns are matched from the start of GET_ROF, so "TS" keeps the values beginning with
  // TS. "PIM" is the one label that differs from its prefix, P2IM. This filter applies whatever
  // the selection letter.
  static const std::pair<const char*, const char*> paiements[] = {{"CVAE", "CVAE*"}, {"IS", "IS*"},   {"TS", "TS*"},
                                                                  {"RCM", "RCM*"},   {"TGAP", "TGAP*"}, {"TVVI", "TVVI*"},
                                                                  {"PIM", "P2IM*"}};
  for (const auto& [nom, motif] : paiements)
    if (f.TypePaiement == nom) q += "AND (GET_ROF LIKE " + SqlSuivi().Texte(motif) + ") ";
  // Two levels are weighed: acceptance needs "A" in both, while "P" or "T" in either is enough for
  // the anomaly and refusal choices. A row with "P" and "T" therefore appears under both of these,
  // and one with "A" and an empty level appears only when no result is chosen.
  if (f.Resultat == "Sans compte rendu")
    q += "AND " + NiveauHorsSuivi("GET_NIVEAU_ACS") + " AND " + NiveauHorsSuivi("GET_NIVEAU_ACC") + " ";
  else if (f.Resultat == "Acceptée")
    q += "AND (GET_NIVEAU_ACS = \"A\") AND (GET_NIVEAU_ACC = \"A\") ";
  else if (f.Resultat == "Acceptée avec anomalie(s)")
    q += "AND ((GET_NIVEAU_ACS = \"P\") OR (GET_NIVEAU_ACC = \"P\")) ";
  else if (f.Resultat == "Refusée")
    q += "AND ((GET_NIVEAU_ACS = \"T\") OR (GET_NIVEAU_ACC = \"T\")) ";
  // Firm and year are always applied, even when left at their defaults.
  q += Format("AND (CAB_CODE = %s AND GET_MILLESIME = %d) ", SqlSuivi().Texte(f.CodeCabinet), f.Millesime);
  if (f.Debut != 0) q += "AND (GET_DATE >= " + DateSerialSuivi(f.Debut) + ") ";
  if (f.Fin != 0) q += "AND (GET_DATE <= " + DateSerialSuivi(f.Fin) + ") ";
  // The two modes exclude each other: the range serves only outside partner mode, the current
  // dossier only within it. Either end of the range may be left open. Codes are compared as text,
  // so "10" comes before "9".
  if (!f.Partenaire && f.FiltreDossier) {
    if (!f.DossierDebut.empty()) q += "AND (DOS_CODE >= " + SqlSuivi().Texte(f.DossierDebut) + ") ";
    if (!f.DossierFin.empty()) q += "AND (DOS_CODE <= " + SqlSuivi().Texte(f.DossierFin) + ") ";
  } else if (f.Partenaire && f.DossierEnCoursSeul) {
    q += "AND (DOS_CODE >= " + SqlSuivi().Texte(f.DossierEnCours) + ") AND (DOS_CODE <= " + SqlSuivi().Texte(f.DossierEnCours) + ") ";
  }
  if (!f.Collaborateur.empty()) q += "AND (GET_COL_CODE = " + SqlSuivi().Texte(f.Collaborateur) + ") ";
  // Dossier comes first so that its rows stay together, which RupturesEnvoisEDI relies on.
  return q + "ORDER BY DOS_CODE, GET_DATE, GET_HEURE";
}

// CodeCabinet is used only when a dossier is given. "*" acts as the Jet wildcard and "§" is
// changed into it, while a plain letter under LIKE behaves as an equality. MAX over no rows still
// returns one row, holding NULL, which the reader must expect.
std::string RequeteMillesimeEnvoisEDI(const std::string& Lettre, const std::string& CodeCabinet,
                                      const std::string& CodeDossier) {
  std::string condition = Lettre == "£" ? std::string("(GET_TYPE_EDI IN (\"B\", \"M\"))")
                                        : "(GET_TYPE_EDI LIKE " + SqlSuivi().Texte(Lettre == "§" ? "*" : Lettre) + ")";
  if (!CodeDossier.empty())
    condition += " AND (CAB_CODE = " + SqlSuivi().Texte(CodeCabinet) + ") AND (DOS_CODE = " + SqlSuivi().Texte(CodeDossier) + ")";
  return "SELECT MAX(GET_MILLESIME) AS MAX_GET_MILLESIME FROM GEN_EDI_TDFC WHERE " + condition;
}

// "CEDI" is also the answer for any type not recognised.
std::string FonctionEnvoiEDI(const std::string& TypeEdi) {
  if (TypeEdi == "T") return "RETV";
  if (TypeEdi == "B" || TypeEdi == "M" || TypeEdi == "D" || TypeEdi == "U" || TypeEdi == "S") return "PEDI";
  return "CEDI";
}

// The dossier list is tested first, so no right is asked for a dossier outside it.
bool EnvoiEDIVisible(const std::string& TypeEdi, const std::string& CodeDossier,
                     const std::vector<std::string>& Dossiers, const TDroitEnvoiEDI& Droit) {
  if (!Dossiers.empty() && std::find(Dossiers.begin(), Dossiers.end(), CodeDossier) == Dossiers.end()) return false;
  const std::string fonction = FonctionEnvoiEDI(TypeEdi);
  // A Droit supplied by the caller replaces both default checks, the access to the dossier
  // included.
  if (Droit) return Droit(fonction, CodeDossier);
  return AutoriserFonctionDossier(CodeCollaborateur(), fonction, CodeDossier) &&
         AutoriserAccesDossier(CodeCollaborateur(), CodeDossier);
}

// Works on row letters and compares Rof as exact text. For "S", "01" and "06" show Dads and "02"
// shows "Eve."; for "T", Rof is shown unchanged.
std::string PeriodeEnvoiEDI(const std::string& TypeEdi, const std::string& Rof, const std::string& Dads) {
  if (TypeEdi == "U" || (TypeEdi == "B" && Rof == "0")) return std::string();
  if (TypeEdi == "D") return "Eve.";
  if (TypeEdi == "S") return Rof == "01" || Rof == "06" ? Dads : std::string("Eve.");
  return Rof;
}

// Takes family labels, not letters, and compares the code as a number, so "01" and "1" are the
// same and "03" prints as "3". For 1 or 6, DSN prints Dads whereas DNA prints the number.
std::string PeriodeEditionPaieEDI(const std::string& Famille, const std::string& Rof, const std::string& Dads) {
  int32_t r = 0;
  TryStrToInt(Trim(Rof), r);
  if ((Famille == "DADSU" && (r == 1 || r == 0)) || (Famille == "DUCS" && r == 0)) return std::string();
  if ((Famille == "DSN" || Famille == "DNA") && r != 1 && r != 6) return "Eve.";
  if (Famille == "DSN") return Dads;
  return std::to_string(r);
}

// Keys are trimmed but values are kept as they are, spaces and further "=" signs included: "A =
// 1=2" gives key "A" and value " 1=2". Lines without "=" are skipped, and a repeated key keeps its
// last value.
std::map<std::string, std::string> LireAttestationOG(const std::string& Texte) {
  std::map<std::string, std::string> r;
  size_t debut = 0;
  // The bound includes the size itself, where find and substr are still valid and yield an empty
  // line. The last line sets debut to size + 1, which ends the loop.
  while (debut <= Texte.size()) {
    size_t fin = Texte.find('\n', debut);
    if (fin == std::string::npos) fin = Texte.size();
    std::string ligne = Texte.substr(debut, fin - debut);
    // Accepts texts with Windows line ends; otherwise the carriage return would stay at the end of
    // the value.
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    const size_t egal = ligne.find('=');
    if (egal != std::string::npos) r[Trim(ligne.substr(0, egal))] = ligne.substr(egal + 1);
    debut = fin + 1;
  }
  return r;
}

std::vector<std::string> FichiersAChoisir(const std::string& Repertoire, const std::string& Filtre,
                                          const std::string& Exclusions) {
  TStringList trouves, exclus;
  KELFichier::Chercher(Repertoire, Filtre, trouves);
  std::string reste = Exclusions;
  // The extraction must shorten reste, or the loop would not end. Empty masks, as in "*.a;;*.b",
  // are skipped.
  while (!reste.empty()) {
    const std::string masque = Trim(KELChaine::ExtraireEltSyntaxical(reste, ';'));
    if (!masque.empty()) KELFichier::Chercher(Repertoire, masque, exclus);
  }
  std::vector<std::string> r;
  // Entries are compared just as the two searches return them, which works because both use the
  // same folder. The folder is removed only afterwards.
  for (const std::string& f : trouves)
    if (std::find(exclus.begin(), exclus.end(), f) == exclus.end()) r.push_back(fs::path(f).filename().string());
  std::sort(r.begin(), r.end());
  return r;
}

TDateTime DebutPeriodeLectureCR(TDateTime Jour) { return std::floor(Jour) - 7; }

// Letters outside the table, among them "R", "A" and the combined selections, get no suffix.
std::string SuffixeSuiviEnvoiEDI(const std::string& Lettre) {
  static const std::pair<const char*, const char*> suffixes[] = {{"B", "-DUCS"},     {"D", "-DNA"},      {"F", "-TDFC"},
                                                                 {"M", "-MUTUELLE"}, {"P", "-PAIEMENT"}, {"T", "-TVA"},
                                                                 {"U", "-DADSU"}};
  for (const auto& [l, s] : suffixes)
    if (Lettre == l) return s;
  return std::string();
}

std::string FichierEnvoiEDI(const std::string& Fichier, const std::vector<std::string>& SousDossiers,
                            std::string& Erreur) {
  // Cleared first so that a message from an earlier call does not survive a success.
  Erreur.clear();
  if (Fichier.empty()) {
    Erreur = "La référence au fichier EDI est absente !";
    return std::string();
  }
  // The calls taking ec report failure instead of throwing, so an unreachable drive or folder ends
  // as a file not found.
  std::error_code ec;
  // The paths are stored as the Windows program wrote them too.
  const fs::path chemin(StringReplace(Fichier, "\\", "/", rfReplaceAll));
  if (fs::is_regular_file(chemin, ec)) return chemin.string();
  // For "C:\edi\a.txt" the search goes on to C:/edi/Historique/a.txt, then
  // C:/edi/Historique/TDFC/a.txt and so on.
  const fs::path historique = chemin.parent_path() / "Historique";
  if (fs::is_directory(historique, ec)) {
    if (fs::is_regular_file(historique / chemin.filename(), ec)) return (historique / chemin.filename()).string();
    // The first match wins, so the order of SousDossiers decides when the same name exists in
    // several of them.
    for (const std::string& s : SousDossiers) {
      const fs::path p = historique / s / chemin.filename();
      if (fs::is_regular_file(p, ec)) return p.string();
    }
  }
  Erreur = "Le fichier EDI est introuvable !";
  return std::string();
}

// The order is the search priority in FichierEnvoiEDI. The vector is static, so the returned
// reference stays valid after the call.
const std::vector<std::string>& SousDossiersListeEnvoisEDI() {
  static const std::vector<std::string> s = {"TDFC", "TVA", "PAYE", "REQUETE", "PART", "DUCS"};
  return s;
}

const std::vector<std::string>& SousDossiersSuiviEnvoiEDI() {
  static const std::vector<std::string> s = {"TDFC", "TVA", "PAYE"};
  return s;
}

namespace {

// The row the query stands on, with its derived texts (the dossier's name aside).
TEnvoiEDI LigneEnvoiEDI(TKELQuery& Requete, bool Paie) {
  // Reads the current row without moving the cursor, so the caller must have checked Eof. The
  // pointer is there for the lambda to capture.
  TKELQuery* q = &Requete;
  auto texte = [q](const char* Champ) { return q->FieldByName(Champ).AsString(); };
  TEnvoiEDI e;
  e.GET_TYPE_EDI = texte("GET_TYPE_EDI");
  e.DOS_CODE = texte("DOS_CODE");
  e.GET_CODE = q->FieldByName("GET_CODE").AsInteger();
  e.GET_MILLESIME = q->FieldByName("GET_MILLESIME").AsInteger();
  e.CAB_CODE = texte("CAB_CODE");
  e.GET_TYPE_ENVOI = texte("GET_TYPE_ENVOI");
  e.GET_NIVEAU_ACC = texte("GET_NIVEAU_ACC");
  e.GET_NIVEAU_ACS = texte("GET_NIVEAU_ACS");
  e.GET_FICHIER = texte("GET_FICHIER");
  e.GET_NUM = texte("GET_NUM");
  e.GET_ATTESTATION_OG = texte("GET_ATTESTATION_OG");
  e.GET_MOTIF_CR = texte("GET_MOTIF_CR");
  e.GET_MOTIF_ARS = texte("GET_MOTIF_ARS");
  e.GET_FIC_MOTIF_CR = texte("GET_FIC_MOTIF_CR");
  e.GET_FIC_MOTIF_ARS = texte("GET_FIC_MOTIF_ARS");
  e.GET_HEURE_RECEPT_CR = texte("GET_HEURE_RECEPT_CR");
  e.GET_TYPE_DECL = texte("GET_TYPE_DECL");
  e.GET_IDENT_DEST = texte("GET_IDENT_DEST");
  e.GET_COL_CODE = texte("GET_COL_CODE");
  e.GET_ROF = texte("GET_ROF");
  e.GET_NUM_DECL = texte("GET_NUM_DECL");
  e.GET_DADS = texte("GET_DADS");
  e.GET_PREM_ENVOI = q->FieldByName("GET_PREM_ENVOI").AsBoolean();
  e.GET_DATE = q->FieldByName("GET_DATE").AsDateTime();
  e.GET_HEURE = q->FieldByName("GET_HEURE").AsDateTime();
  e.GET_DATE_RECEPT_CR = q->FieldByName("GET_DATE_RECEPT_CR").AsDateTime();
  e.GET_MTT_TELEREGLER = q->FieldByName("GET_MTT_TELEREGLER").AsCurrency();
  // The labels are computed from fields filled above, so they must stay after the plain copies.
  e.GET_TYPE_DECL_NOM = LibelleTypeDeclarationEDI(e.GET_TYPE_EDI, e.GET_TYPE_DECL, e.GET_ROF);
  e.GET_TYPE_ENVOI_NOM = TypeEnvoiNomEDI(e.GET_TYPE_ENVOI);
  e.GET_NIVEAU_ACC_NOM = NiveauAccNomEDI(e.GET_NIVEAU_ACC);
  e.TYPE_DECL = LibelleFamilleEDI(e.GET_TYPE_EDI);
  e.GET_HEURE_FORMATE = HeureFormateeEDI(e.GET_HEURE);
  // The reception time is already stored as text and is copied, whereas GET_HEURE is a date-time
  // that needs formatting.
  e.GET_HEURE_RECEPT_CR_FORMATE = e.GET_HEURE_RECEPT_CR;
  // Paie affects nothing but the recipient shown.
  e.GET_DEST = DestinataireAfficheEDI(e.GET_IDENT_DEST, e.GET_TYPE_EDI, Paie);
  return e;
}

}  // namespace

// Trouve tells a dossier that does not exist from one whose name is empty. Each call runs its own
// query.
std::string RaisonSocialeDossierEDI(const std::string& CodeCabinet, const std::string& CodeDossier, bool& Trouve) {
  std::unique_ptr<TKELQuery> d = KELBdd::CreerRequete(
      "DB_C_COMMUN", "SELECT DOS_RS FROM DOSSIER WHERE (CAB_CODE = " + SqlSuivi().Texte(CodeCabinet) +
                         ") AND (DOS_CODE = " + SqlSuivi().Texte(CodeDossier) + ")");
  Trouve = !d->Eof();
  return Trouve ? d->FieldByName("DOS_RS").AsString() : std::string();
}

std::vector<TEnvoiEDI> LireEnvoisEDI(const std::string& Alias, const TFiltresEnvoisEDI& Filtres,
                                     const std::vector<std::string>& Dossiers, const TDroitEnvoiEDI& Droit, bool Paie) {
  std::vector<TEnvoiEDI> r;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Alias, RequeteEnvoisEDI(Filtres));
  for (; !q->Eof(); q->Next()) {
    // Only the two fields the right depends on are read at first; the full copy is made for
    // visible rows alone.
    const std::string type = q->FieldByName("GET_TYPE_EDI").AsString(), dossier = q->FieldByName("DOS_CODE").AsString();
    if (EnvoiEDIVisible(type, dossier, Dossiers, Droit)) r.push_back(LigneEnvoiEDI(*q, Paie));
  }
  // The log's query is released before the name lookups open theirs.
  q.reset();
  // The dossiers' names, from the commons, 40 characters.
  for (TEnvoiEDI& e : r) {
    // The flag is not used here: a row whose dossier is unknown stays in the list with an empty
    // name.
    bool trouve = false;
    e.DOS_RS = RaisonSocialeDossierEDI(e.CAB_CODE, e.DOS_CODE, trouve).substr(0, 40);
  }
  return r;
}

// Envoi is left untouched when no row is found.
bool LireEnvoiEDI(const std::string& Alias, int32_t Code, TEnvoiEDI& Envoi, bool Paie) {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(Alias, std::string(ColonnesEnvoisEDI) + Format(" WHERE GET_CODE = %d", Code));
  if (q->Eof()) return false;
  Envoi = LigneEnvoiEDI(*q, Paie);
  return true;
}

// Dossiers 001, 001, 002, 002, 003 give the codes of the third and fifth rows. Only neighbours are
// compared, so the rows must be grouped by dossier. An empty or single-row list gives nothing.
std::vector<int32_t> RupturesEnvoisEDI(const std::vector<TEnvoiEDI>& Envois) {
  std::vector<int32_t> r;
  for (size_t i = 1; i < Envois.size(); ++i)
    if (Envois[i].DOS_CODE != Envois[i - 1].DOS_CODE) r.push_back(Envois[i].GET_CODE);
  return r;
}

// Once a report file is named, its result is returned even if empty; the stored text is not tried
// after it.
std::string TexteRapportEnvoiEDI(const TEnvoiEDI& Envoi, bool Partenaire) {
  const std::string& fichier = Partenaire ? Envoi.GET_FIC_MOTIF_CR : Envoi.GET_FIC_MOTIF_ARS;
  if (!fichier.empty()) return LireMotifCR(fichier);
  return Partenaire ? Envoi.GET_MOTIF_CR : Envoi.GET_MOTIF_ARS;
}

}  // namespace kel
