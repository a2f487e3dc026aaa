/*
 * Records EDI sendings in table GEN_EDI_TDFC, applies the portal's reports to them, and turns
 * their codes into display labels. InsererLigneJournalEDI adds a row; AppliquerRapportEDI later
 * finds the rows through ConditionEnvoisDuRapportEDI and fills in the level, the reason and the
 * reception time. The label functions touch no database: they map family, kind and reference codes
 * through fixed tables, and give an empty text for a code they do not know. No state is kept
 * between calls.
 */
#include "edi/JournalEnvoisEDI.h"

#include <cmath>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELListes.h"
#include "foundation/KELValSQL.h"

namespace kel {

namespace {

const KELValSQL& Sql() { return KELValSQLJet::Instance(); }

// Drops seconds and milliseconds: 14:07:52 becomes 14:07:00.
TDateTime HeureMinute(TDateTime Heure) {
  int h = 0, m = 0, s = 0, ms = 0;
  DecodeTime(Heure, h, m, s, ms);
  return EncodeTime(h, m, 0, 0);
}

// Searching backwards from position 0 can match only at the start, so this is a prefix test that
// does not scan the text.
bool Commence(const std::string& Texte, const char* Debut) { return Texte.rfind(Debut, 0) == 0; }

}  // namespace

int32_t InsererLigneJournalEDI(const TLigneJournalEDI& l, const std::string& Alias) {
  // The column list, the placeholders and the arguments follow one order, so a new column must go
  // in at the same place in all three. GET_MILLESIME alone is written as a number through %d. The
  // floor keeps the day of a date and drops its time: 45000.6 gives 45000.
  const std::string requete = Format(
      "INSERT INTO GEN_EDI_TDFC (CAB_CODE, DOS_CODE, GET_NUM, GET_MILLESIME, GET_ROF, GET_DATE, GET_HEURE, GET_PERIODE, "
      "GET_FICHIER, GET_TYPE_ENVOI, GET_TYPE_DECL, GET_TYPE_EDI, GET_PREM_ENVOI, GET_MTT_TELEREGLER, GET_COL_CODE, "
      "GET_IDENT_DEST, GET_ATTESTATION_OG) VALUES (%s, %s, %s, %d, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s)",
      Sql().Texte(l.CAB_CODE), Sql().Texte(l.DOS_CODE), Sql().Texte(l.GET_NUM), l.GET_MILLESIME, Sql().Texte(l.GET_ROF),
      Sql().LaDate(std::floor(l.GET_DATE)), Sql().Heure(HeureMinute(l.GET_HEURE)), Sql().LaDate(std::floor(l.GET_PERIODE)),
      Sql().Texte(l.GET_FICHIER), Sql().Texte(l.GET_TYPE_ENVOI), Sql().Texte(l.GET_TYPE_DECL), Sql().Texte(l.GET_TYPE_EDI),
      Sql().Booleen(l.GET_PREM_ENVOI), KELValSQL::Monnaie(l.GET_MTT_TELEREGLER), Sql().Texte(l.GET_COL_CODE),
      Sql().Texte(l.GET_IDENT_DEST), Sql().Texte(l.GET_ATTESTATION_OG));
  return KELBdd::ExecuterSQLInsert(Alias, requete, true);
}

// The file name must contain Debut and, somewhere after it, end with Fin: AB and .xml give the
// pattern *AB*.xml. Only rows marked as a first sending count.
bool ExistePremierEnvoiEDI(const std::string& CodeCabinet, const std::string& CodeDossier, const std::string& Debut,
                           const std::string& Fin, const std::string& Alias) {
  // The pattern's quotes are doubled by its escaping already: it is put between quotes as it is.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      Alias, Format("SELECT COUNT(*) AS NB FROM GEN_EDI_TDFC WHERE (CAB_CODE = %s) AND (DOS_CODE = %s) AND "
                    "(GET_PREM_ENVOI = %s) AND (GET_FICHIER LIKE %s)",
                    Sql().Texte(CodeCabinet), Sql().Texte(CodeDossier), Sql().Booleen(true),
                    EntreGuillemets("*" + EchapperChaineLikeJet(Debut) + "*" + EchapperChaineLikeJet(Fin))));
  return q->FieldByName("NB").AsInteger() > 0;
}

std::string ConditionEnvoisDuRapportEDI(const std::string& NumeroOrigine, const std::string& Destinataire,
                                       const std::string& Alias) {
  // The number is matched as a prefix, so 123 also takes in a row numbered 123-1.
  std::string condition = "(GET_NUM LIKE " + Sql().Texte(EchapperChaineLikeJet(NumeroOrigine) + "*") + ")";
  if (!Destinataire.empty()) {
    const std::string avecDest =
        condition + " AND (GET_IDENT_DEST LIKE " + Sql().Texte(EchapperChaineLikeJet(Destinataire) + "*") + ")";
    // The recipient narrows the choice only if some row matches both. Otherwise the condition
    // falls back to the number alone, and a report whose recipient is unknown to the journal still
    // finds its sendings.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Alias, "SELECT COUNT(*) AS NB FROM GEN_EDI_TDFC WHERE " + avecDest);
    if (q->FieldByName("NB").AsInteger() > 0) condition = avecDest;
  }
  return condition;
}

int32_t AppliquerRapportEDI(const std::string& NumeroOrigine, const std::string& Destinataire, bool Partenaire,
                            const std::string& Niveau, const std::string& Texte, TDateTime Reception,
                            const std::string& Alias) {
  // Built once and used for both the count and the update, so that the two select by the same
  // criteria.
  const std::string condition = ConditionEnvoisDuRapportEDI(NumeroOrigine, Destinataire, Alias);
  std::unique_ptr<TKELQuery> n = KELBdd::CreerRequete(Alias, "SELECT COUNT(*) AS NB FROM GEN_EDI_TDFC WHERE " + condition);
  const int32_t lignes = n->FieldByName("NB").AsInteger();
  n.reset();
  // A report that matches nothing writes nothing, and 0 tells the caller so.
  if (lignes == 0) return 0;
  // A partner's report and the other kind fill separate pairs of columns, so neither overwrites
  // the level and reason of the other.
  const std::string valeurs =
      Partenaire ? Format("GET_NIVEAU_ACS = %s, GET_MOTIF_CR = %s", Sql().Texte(Niveau), Sql().Texte(Texte))
                 : Format("GET_NIVEAU_ACC = %s, GET_FIC_MOTIF_ARS = %s", Sql().Texte(Niveau), Sql().Texte(Texte));
  // The reception is split in two: the day as a date, the time as hh:mm text. A reception at
  // exactly midnight stores an empty time.
  KELBdd::ExecuterSQL(Alias, Format("UPDATE GEN_EDI_TDFC SET %s, GET_DATE_RECEPT_CR = %s, GET_HEURE_RECEPT_CR = %s "
                                    "WHERE %s",
                                    valeurs, Sql().LaDate(std::floor(Reception)),
                                    Sql().Texte(HeureFormateeEDI(Reception)), condition));
  return lignes;
}

// ---- Labels ---------------------------------------------------------------------------------------------------------

std::string LibelleFamilleEDI(const std::string& TypeEdi, bool Long) {
  // An empty long label is returned as it is, without falling back on the short one: S gives DSN
  // when short and an empty text when long.
  static const struct {
    const char* Code;
    const char* Court;
    const char* Long;
  } familles[] = {{"F", "TDFC", "EDI-TDFC"}, {"T", "TVA", "EDI-TVA"},   {"P", "PAIMT", "EDI-Paiement"},
                  {"R", "REQ.", "EDI-Requête"}, {"A", "PART", ""},     {"B", "DUCS", "DUCS"},
                  {"M", "MUT", "MUT"},         {"U", "DADSU", "DADSU"}, {"D", "DNA", "DNA"},
                  {"S", "DSN", ""}};
  for (const auto& f : familles)
    if (TypeEdi == f.Code) return Long ? f.Long : f.Court;
  return std::string();
}

namespace {

// Kind labels that depend on the family and the kind only.
struct TLibelleType {
  // Family and kind form the key together: N is Normal in family F but Déclaration in family T.
  const char* Famille;
  const char* Type;
  const char* Court;
  const char* Long;
};
// The first row whose two codes match wins, so each pair should appear once.
const TLibelleType LibellesTypes[] = {
    {"F", "A", "Attes.OG", "Attestation OG"}, {"F", "B", "BALANC", "Balance"},     {"F", "C", "CEDAGE", "CEDAGE"},
    {"F", "G", "Tbx OG", "Tableaux OG"},      {"F", "L", "TDFC LIS", "Liste Membre"}, {"F", "M", "Membre", "Membre"},
    {"F", "N", "Normal", "Normal"},           {"F", "Q", "Banque", "Banque"},     {"F", "R", "CRM OGA", "CRM OGA"},
    {"F", "T", "Tête", "Tête"},               {"F", "V", "CVAE", "CVAE"},         {"F", "Y", "D.LOYER", ""},
    {"T", "N", "Décl.", "Déclaration"},       {"T", "A", "Décl.Ac", "Déclaration acompte"},
    {"T", "G", "Décl.Gr", "Déclaration de groupe"}, {"T", "P", "Décl.PAU", ""}, {"T", "3", "Décl.A", ""},
    {"T", "R", "Rbt.", "Remboursement"},      {"R", "L", "Loc.", "Locaux"},       {"A", "D", "Das2", ""},
    {"A", "I", "IFU", ""},                    {"B", "M", "Mensuelle", "Mensuelle"}, {"B", "N", "Decl.", "Déclaration"},
    {"B", "R", "Trimestrielle", "Trimestrielle"}, {"B", "T", "TR Annuel", "TR Annuel"},
};

// Indexed by rank less one. Its eleven entries match the highest rank that LibellePaiement asks
// for, the eleventh for TS.
const char* const Rangs[] = {"1er", "2eme", "3eme", "4eme", "5eme", "6eme", "7eme", "8eme", "9eme", "10eme", "11eme"};

// The payment label from the obligation reference's beginning, then the kind; null when none applies.
bool LibellePaiement(const std::string& Rof, const std::string& Type, bool Long, std::string& Libelle) {
  // Reads the rank from a single character: 1 to 9, then A for 10 and B for 11. Anything else, or
  // a rank above Max, gives 0, meaning no instalment: 5 with a Max of 4 gives 0.
  auto rang = [](const std::string& T, int Max) {
    if (T.size() != 1) return 0;
    const char c = T[0];
    int n = 0;
    if (c >= '1' && c <= '9') n = c - '0';
    else if (c == 'A') n = 10;
    else if (c == 'B') n = 11;
    return n <= Max ? n : 0;
  };
  // Once the reference has matched a prefix, a kind unknown to that tax ends the search with false
  // instead of trying the other prefixes.
  if (Commence(Rof, "CVAE")) {
    if (const int n = rang(Type, 2); n > 0) {
      // Kind 2 gives "CVAE 2eme acompte" in long form and "CVAE2Ac." in short.
      Libelle = Long ? Format("CVAE %s acompte", Rangs[n - 1]) : Format("CVAE%dAc.", n);
      return true;
    }
    if (Type == "D") {
      Libelle = Long ? "CVAE Definitive" : "CVAEDef.";
      return true;
    }
    return false;
  }
  if (Commence(Rof, "IS")) {
    if (const int n = rang(Type, 4); n > 0) {
      Libelle = Long ? Format("IS %s acompte", Rangs[n - 1]) : Format("IS%dAc.", n);
      return true;
    }
    if (Type == "D") {
      // An empty label with true is an answer: the caller shows nothing and does not go on to its
      // other tables.
      Libelle = Long ? "" : "2573";
      return true;
    }
    if (Type == "S") {
      Libelle = Long ? "IS Solde" : "IsSolde";
      return true;
    }
    return false;
  }
  if (Commence(Rof, "TS")) {
    if (const int n = rang(Type, 11); n > 0) {
      Libelle = Long ? Format("TS %s acompte", Rangs[n - 1]) : Format("TS%dAc.", n);
      return true;
    }
    if (Type == "S") {
      Libelle = Long ? "TS Solde" : "TsSolde";
      return true;
    }
    return false;
  }
  if (Commence(Rof, "RCM")) {
    // The same label serves both lengths, whatever the kind.
    Libelle = "RCM.";
    return true;
  }
  if (Commence(Rof, "TGAP")) {
    if (Type == "A" || Type == "D") {
      Libelle = Long ? "" : "TGAP" + Type;
      return true;
    }
    return false;
  }
  if (Commence(Rof, "TVVI") || Commence(Rof, "TIC")) {
    Libelle = Long ? "" : (Commence(Rof, "TIC") ? "TIC" : "TVVI");
    return true;
  }
  if (Commence(Rof, "P2IM")) {
    Libelle = Long ? "" : "PIM";
    return true;
  }
  return false;
}

// For the payroll families Rof carries the nature code, whose meaning depends on the family: 01 is
// Complète for U and Mensuelle for S.
std::string NaturePaie(const std::string& TypeEdi, const std::string& Rof) {
  static const struct {
    const char* Famille;
    const char* Code;
    const char* Libelle;
  } natures[] = {{"U", "01", "Complète"},    {"U", "02", "TDS"},           {"U", "04", "CI-BTP"},
                 {"U", "07", "IRC"},         {"U", "08", "IP"},            {"U", "09", "FFSA"},
                 {"U", "12", "Honoraire"},   {"D", "15", "DNA"},           {"S", "01", "Mensuelle"},
                 {"S", "02", "Fin de contrat"}, {"S", "04", "Arrêt de travail"}, {"S", "05", "Reprise Arrêt."},
                 {"S", "06", "Reprise Histo."}};
  for (const auto& n : natures)
    if (TypeEdi == n.Famille && Rof == n.Code) return n.Libelle;
  return std::string();
}

// The leading blank lets the suffix be added straight after the nature; other kinds add nothing.
std::string SuffixePaie(const std::string& Type) {
  if (Type == "2") return " Complt.";
  if (Type == "3") return " Néant";
  if (Type == "4") return " A/R";
  if (Type == "5") return " Annule";
  return std::string();
}

}  // namespace

std::string LibelleTypeDeclarationEDI(const std::string& TypeEdi, const std::string& TypeDecl, const std::string& Rof,
                                      bool Long) {
  // Payroll comes first because its label is built from Rof, not from the kind table. U with
  // nature 01 and kind 3 gives "Complète Néant"; an unknown nature gives no label, even when the
  // kind has a suffix.
  if (TypeEdi == "U" || TypeEdi == "D" || TypeEdi == "S") {
    if (Long) return std::string();
    const std::string nature = NaturePaie(TypeEdi, Rof);
    return nature.empty() ? std::string() : nature + SuffixePaie(TypeDecl);
  }
  if (TypeEdi == "M") return Long ? "Déclaration" : "Décl.";
  // A payment goes by its tax reference first. When that gives no label the code runs on to the
  // table, which has no row for P, and the result is empty.
  if (TypeEdi == "P" && !TypeDecl.empty()) {
    std::string libelle;
    if (LibellePaiement(Rof, TypeDecl, Long, libelle)) return libelle;
  }
  // An empty kind means a plain declaration for these four families, except that A has no long
  // label. Other families reach the table, where no row has an empty kind.
  if (TypeDecl.empty() && (TypeEdi == "T" || TypeEdi == "P" || TypeEdi == "R" || TypeEdi == "A"))
    return Long ? (TypeEdi == "A" ? "" : "Déclaration") : "Décl.";
  for (const auto& l : LibellesTypes)
    if (TypeEdi == l.Famille && TypeDecl == l.Type) return Long ? l.Long : l.Court;
  return std::string();
}

std::string DestinataireAfficheEDI(const std::string& IdentDest, const std::string& TypeEdi, bool Paie) {
  if (IdentDest.empty()) return std::string();
  // substr accepts an identifier shorter than the limit and returns it whole.
  std::string affiche = IdentDest.substr(0, Paie ? 20 : 3);
  if (TypeEdi != "S") return affiche;
  std::string prefixe, regime = IdentDest;
  // The part up to the first hyphen is kept and the rest is read as the scheme code: ABC-0103
  // gives "ABC-Reg.général". Without a hyphen the whole identifier is the code.
  const size_t tiret = IdentDest.find('-');
  if (tiret != std::string::npos) {
    prefixe = IdentDest.substr(0, tiret) + "-";
    regime = IdentDest.substr(tiret + 1);
  }
  if (regime == "0102") return prefixe + "Reg.agricole";
  if (regime == "0103") return prefixe + "Reg.général";
  if (regime == "02") return prefixe + "Reg.agri.partiel";
  if (regime == "03") return prefixe + "Reg.gén.partiel";
  // An unknown scheme code falls back on the shortened identifier, cut at 3 or 20 characters.
  return affiche;
}

std::string TypeEnvoiNomEDI(const std::string& TypeEnvoi) {
  if (TypeEnvoi == "R") return "Réel";
  if (TypeEnvoi == "T") return "Test";
  return std::string();
}

std::string NiveauAccNomEDI(const std::string& Niveau, bool AvecReponse) {
  if (Niveau == "A") return "Déclaration acceptée";
  if (Niveau == "P") return "Déclaration acceptée avec anomalie(s)";
  if (Niveau == "T") return "Déclaration rejetée";
  // R has a label only when the caller asks for responses; otherwise it is treated as an unknown
  // level.
  if (Niveau == "R" && AvecReponse) return "Réponse reçue";
  return std::string();
}

std::string HeureFormateeEDI(TDateTime Heure) {
  const double fraction = Heure - std::floor(Heure);
  // A value without a time part gives an empty text, so exact midnight is not shown. Half a minute
  // past midnight does have a fraction and gives 00:00.
  if (Heure == 0 || fraction == 0) return std::string();
  int h = 0, m = 0, s = 0, ms = 0;
  DecodeTime(Heure, h, m, s, ms);
  return Format("%.2d:%.2d", h, m);
}

}  // namespace kel
