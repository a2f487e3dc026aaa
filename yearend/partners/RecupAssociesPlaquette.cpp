/*
 * Turns the booklet values of EXTRA_COMPTABLE into rows of ASSOCIE, one partner per row number.
 * RecupererAssociesPlaquette runs LireFamille on three families of codes, each with its own code
 * splitter and field filler. LireFamille gathers the consecutive values of one row number into a
 * TAssocieRecupere and hands it to CreerAssocieRecupere, which settles the names, drops nameless
 * or known partners and inserts the rest. Inserts are made group by group, so a partner created
 * from one family is already in the register when the next one is checked.
 */
#include "yearend/partners/RecupAssociesPlaquette.h"

#include <functional>
#include <memory>
#include <vector>

#include "data/KELBdd.h"
#include "foundation/Conversions.h"
#include "foundation/KELCodes.h"
#include "foundation/KELValSQL.h"
#include "yearend/partners/ListesAssocies.h"

namespace kel {

namespace {

std::string Lit(const std::string& T) { return KELValSQLJet::Instance().Texte(T); }

// The search resumes after the inserted text, so a replacement that contains the searched text is
// not replaced again.
std::string ReplaceTout(std::string S, const std::string& De, const std::string& Par) {
  for (size_t p = S.find(De); p != std::string::npos; p = S.find(De, p + Par.size())) S.replace(p, De.size(), Par);
  return S;
}

// Characters From to To (1-based), of a code whose "°" became one character.
std::string Morceau(const std::string& S, size_t De, size_t A) { return S.size() < De ? std::string() : S.substr(De - 1, A - De + 1); }

// Accepts digits only, so a sign or a decimal point is refused. The limit of 9 digits keeps
// std::stoi within range, as 999999999 fits an int32_t. N is untouched on failure.
bool Entier(const std::string& T, int32_t& N) {
  const std::string t = Trim(T);
  if (t.empty() || t.size() > 9 || t.find_first_not_of("0123456789") != std::string::npos) return false;
  N = std::stoi(t);
  return true;
}

// A blank label returns before any query. The label is normalised before the comparison, so
// EDI_LIB must hold its labels in that same form to match.
std::string CodeParLibelle(const std::string& Alias, const std::string& Table, const std::string& Libelle) {
  const std::string l = SansAccents(Trim(Libelle));
  if (l.empty()) return {};
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Alias, "SELECT EDI_CODE FROM " + Table + " WHERE EDI_LIB = " + Lit(l));
  return q->Eof() ? std::string() : q->FieldByName("EDI_CODE").AsString();
}

struct TValeur {
  std::string Champ, Lib;
  double V0 = 0;
};

// One family: the values read in code order, grouped by row number, each group handed to Creer.
void LireFamille(const std::string& Condition, const std::function<bool(const std::string& Code, int32_t& Ligne, std::string& Champ)>& Decouper,
                 const std::function<void(TAssocieRecupere&, const TValeur&)>& Remplir, const std::function<void(TAssocieRecupere&)>& Creer) {
  // The parentheses keep the month filter applied to both sides of a condition containing OR. The
  // sort by code brings the values of one row number together, which the grouping below relies on.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT EC_CODE, EC_LIB, EC_V0 FROM EXTRA_COMPTABLE WHERE EC_MOIS = 0 AND (" + Condition + ") ORDER BY EC_CODE");
  TAssocieRecupere a;
  // -1 means no group has started; Entier accepts no sign, so a decoded row number cannot equal
  // it.
  int32_t groupe = -1;
  for (; !q->Eof(); q->Next()) {
    int32_t ligne = 0;
    TValeur v;
    // A code whose row number is unreadable is passed over without closing the current group.
    if (!Decouper(q->FieldByName("EC_CODE").AsString(), ligne, v.Champ)) continue;
    if (groupe != -1 && ligne != groupe) {
      Creer(a);
      // Starting from a blank partner keeps a field missing in the next group from inheriting the
      // previous partner's value.
      a = TAssocieRecupere{};
    }
    groupe = ligne;
    v.Lib = Trim(q->FieldByName("EC_LIB").AsString());
    v.V0 = q->FieldByName("EC_V0").IsNull() ? 0 : q->FieldByName("EC_V0").AsFloat();
    Remplir(a, v);
  }
  // The last group has no following row to close it, so it is handed over here; with no usable row
  // nothing is created.
  if (groupe != -1) Creer(a);
}

// "S65PM01DEN" and "65PM°0002DEN" (the "°" read as "0").
bool DecouperListe(const std::string& Code, int32_t& Ligne, std::string& Champ) {
  if (Code.rfind("S65P", 0) == 0) {
    Champ = Trim(Morceau(Code, 8, 10));
    return Entier(Morceau(Code, 6, 7), Ligne);
  }
  // The replacement also makes the positions countable: "65PM°0002DEN" becomes "65PM00002DEN",
  // where characters 5 to 9 give row 2 and 10 to 12 give "DEN".
  const std::string c = ReplaceTout(Code, "°", "0");
  Champ = Trim(Morceau(c, 10, 12));
  return Entier(Morceau(c, 5, 9), Ligne);
}

// "2561°001CU".
bool Decouper2561(const std::string& Code, int32_t& Ligne, std::string& Champ) {
  // "2561°001CU" becomes "2561#001CU": characters 6 to 8 give row 1 and the rest, up to five
  // characters, gives "CU".
  const std::string c = ReplaceTout(Code, "°", "#");
  Champ = Trim(Morceau(c, 9, 13));
  return Entier(Morceau(c, 6, 8), Ligne);
}

// Takes the fields that both partner lists share, as the last resort of their fillers; an unknown
// field is ignored. NUV and PAR come from the numeric column, the others from the label.
void Adresse(TAssocieRecupere& A, const TValeur& V) {
  if (V.Champ == "NUV") A.Nuv = static_cast<int32_t>(V.V0);
  else if (V.Champ == "LIV") A.Nav = V.Lib;
  else if (V.Champ == "CP") A.Cp = V.Lib;
  else if (V.Champ == "COM") A.Bur = V.Lib;
  else if (V.Champ == "PAY") A.Pays = V.Lib;
  else if (V.Champ == "PAR") A.NBPart = Currency::DepuisDouble(V.V0);
}

}  // namespace

std::string MsgPremiereUtilisationAssocies(const TContexteAssocies& C) {
  const std::string cerfa = C.Plan == "AGR" && C.Imposition != 'S' ? "(Cerfa 2153/ 2139C)." : "(Cerfa 2059F/ 2033F).";
  return "Vous utilisez pour la première fois la gestion des associés !\r\nPour optimiser votre saisie, le programme va récupérer les "
         "informations déjà présentes dans la plaquette,\r\n" +
         cerfa + "\r\nSi vous répondez \"OUI\", nous vous conseillons d'utiliser uniquement cet outil pour gérer les associés.";
}

TDateTime DateNaissance2561(const std::string& Texte) {
  const std::string t = Trim(ReplaceTout(Texte, "/", ""));
  int32_t n = 0;
  if (t.size() != 8 || !Entier(t, n)) return 0;
  const auto e = [&t](size_t De, size_t Long) { return std::stoi(t.substr(De, Long)); };
  // Year first can be tried safely on a day-first date of the 1900s or 2000s, because 19 or 20
  // then falls where the month is read. "01/02/1960" becomes "01021960", fails with month 19, then
  // gives 1 February 1960.
  TDateTime d = 0;
  if (TryEncodeDate(e(0, 4), e(4, 2), e(6, 2), d)) return d;
  if (TryEncodeDate(e(4, 4), e(2, 2), e(0, 2), d)) return d;
  return 0;
}

std::string CodeTitreEDI(const std::string& Libelle) {
  std::string l = SansAccents(Trim(Libelle));
  // The abbreviations are compared after normalisation, so accents and surrounding blanks are
  // already gone.
  if (l == "MR") l = "M";
  else if (l == "MLLE") l = "MLE";
  return CodeParLibelle("DB_C_PLAQVR", "EDI_TFJ", l);
}

std::string CodePaysEDIAssocie(const std::string& Libelle) { return CodeParLibelle("DB_C_COMMUN", "EDI_PAYS", Libelle); }

bool AssocieAbsent(const std::string& Rs, const std::string& Pre, const std::string& Jf) {
  return KELBdd::CompterNbEnregRequete("DB_D_COMPTA", "SELECT ASS_CODE FROM ASSOCIE WHERE ASS_RS = " + Lit(Rs) + " AND ASS_PRENOM = " + Lit(Pre) +
                                                          " AND ASS_NOMJF = " + Lit(Jf)) == 0;
}

// Works on its own copy, so the name changes do not reach the caller's group. They must come
// before the duplicate check, which has to compare the names exactly as they will be stored.
bool CreerAssocieRecupere(TAssocieRecupere A, char Type) {
  if (Type == 'P') {
    if (!Trim(A.Mar).empty()) {
      // With a married name, the name read becomes the maiden name: Rs "DURAND" and Mar "MARTIN"
      // are stored as ASS_RS "MARTIN" and ASS_NOMJF "DURAND". Jf must be copied before Rs is
      // overwritten.
      A.Jf = A.Rs;
      A.Rs = A.Mar;
    } else {
      A.Jf.clear();
    }
  } else {
    A.Pre.clear();
    A.Jf.clear();
  }
  if (Trim(A.Rs).empty() || !AssocieAbsent(A.Rs, A.Pre, A.Jf)) return false;
  const auto& v = KELValSQLJet::Instance();
  std::string champs = "ASS_MORALE, ASS_TITRE, ASS_RS, ASS_NBPART, ASS_NUMV, ASS_NATV, ASS_CPLT, ASS_CP, ASS_BUR, ASS_SIRET, ASS_PAYS, ASS_REP3165, "
                       "ASS_PRENOM, ASS_NOMJF";
  std::string valeurs = std::string(Type == 'P' ? "FALSE" : "TRUE") + ", " + Lit(CodeTitreEDI(A.FJur)) + ", " + Lit(A.Rs) + ", " +
                        KELValSQL::Monnaie(A.NBPart) + ", " + std::to_string(A.Nuv) + ", " + Lit(A.Nav) + ", " + Lit(A.Cplt) + ", " + Lit(A.Cp) +
                        ", " + Lit(A.Bur) + ", " + Lit(A.Sir) + ", " + Lit(CodePaysEDIAssocie(A.Pays)) + ", TRUE, " + Lit(A.Pre) + ", " + Lit(A.Jf);
  if (Type == 'P') {
    champs += ", ASS_DEPN, ASS_COMN, ASS_PAYSN";
    valeurs += ", " + Lit(A.Dep) + ", " + Lit(A.Cop) + ", " + Lit(CodePaysEDIAssocie(A.Pan));
    // An unknown birth date leaves its column out of the insert instead of writing serial 0 as a
    // date.
    if (A.Nai != 0) {
      champs += ", ASS_DATN";
      valeurs += ", " + v.LaDate(A.Nai);
    }
  }
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO ASSOCIE (" + champs + ") VALUES (" + valeurs + ")");
  return true;
}

int32_t RecupererAssociesPlaquette() {
  int32_t crees = 0;
  // The kind '?' is settled group by group: a blank first name makes a legal entity, otherwise a
  // natural person. Only partners really inserted are counted.
  const auto creer = [&crees](char Type) {
    return [&crees, Type](TAssocieRecupere& A) {
      if (CreerAssocieRecupere(A, Type == '?' ? (Trim(A.Pre).empty() ? 'M' : 'P') : Type)) ++crees;
    };
  };
  LireFamille("EC_CODE LIKE " + Lit("S65PM%") + " OR EC_CODE LIKE " + Lit("65PM%"), DecouperListe,
              [](TAssocieRecupere& A, const TValeur& V) {
                if (V.Champ == "FOR") A.FJur = V.Lib;
                else if (V.Champ == "DEN") A.Rs = V.Lib;
                else if (V.Champ == "SIR") A.Sir = V.Lib;
                else Adresse(A, V);
              },
              creer('M'));
  LireFamille("EC_CODE LIKE " + Lit("S65PP%") + " OR EC_CODE LIKE " + Lit("65PP%"), DecouperListe,
              [](TAssocieRecupere& A, const TValeur& V) {
                // Here the birth date is taken from the numeric column as a date serial, whereas
                // the 2561 family parses it from text.
                if (V.Champ == "TIT") A.FJur = V.Lib;
                else if (V.Champ == "NOM") A.Rs = V.Lib;
                else if (V.Champ == "PRE") A.Pre = V.Lib;
                else if (V.Champ == "MAR") A.Mar = V.Lib;
                else if (V.Champ == "NAI") A.Nai = V.V0;
                else if (V.Champ == "DEP") A.Dep = V.Lib;
                else if (V.Champ == "COP") A.Cop = V.Lib;
                else if (V.Champ == "PAN") A.Pan = V.Lib;
                else Adresse(A, V);
              },
              creer('P'));
  // This family supplies no title, country or share count, so those keep their defaults and
  // CodeTitreEDI returns empty without a query.
  LireFamille("EC_CODE LIKE " + Lit("2561°%"), Decouper2561,
              [](TAssocieRecupere& A, const TValeur& V) {
                int32_t n = 0;
                // ZC takes precedence for the name. It sorts before ZE, so ZE fills the name only
                // when ZC was missing or blank. The street number is text here, and one that is
                // not all digits leaves Nuv at 0.
                if (V.Champ == "CU") A.Sir = V.Lib;
                else if (V.Champ == "ZC") A.Rs = V.Lib;
                else if (V.Champ == "ZE") { if (Trim(A.Rs).empty()) A.Rs = V.Lib; }
                else if (V.Champ == "CT") A.Mar = V.Lib;
                else if (V.Champ == "ZD") A.Pre = V.Lib;
                else if (V.Champ == "AC") A.Nai = DateNaissance2561(V.Lib);
                else if (V.Champ == "AF") A.Dep = V.Lib;
                else if (V.Champ == "AE") A.Cop = V.Lib;
                else if (V.Champ == "ZG") { if (Entier(V.Lib, n)) A.Nuv = n; }
                else if (V.Champ == "ZH") A.Nav = V.Lib;
                else if (V.Champ == "ZJ") A.Cp = V.Lib;
                else if (V.Champ == "ZI") A.Bur = V.Lib;
                else if (V.Champ == "ZF") A.Cplt = V.Lib;
              },
              creer('?'));
  return crees;
}

}  // namespace kel
