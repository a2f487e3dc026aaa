/*
 * Keeps the building register of the open dossier: it numbers, checks, creates and deletes
 * buildings, ranks them, and stores which entities enjoy them free of charge. Two numbers run
 * through the code: IMM_CODE is the key of a row, while IMM_REF is the reference typed on the card
 * and held in the lists of ENTITE. The checks return the first refusal they meet and write
 * nothing. SupprimerImmeuble and EnregistrerLiensImmeuble read what they need, close those
 * queries, then write inside a TTransactionEcriture ended by Valider. An empty register can be
 * filled from the EXTRA_COMPTABLE cells or with one first building.
 */
#include "yearend/partners/Immeubles.h"

#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/log/U_KELLog.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELValSQL.h"
#include "foundation/Utf8.h"

namespace kel {

namespace {

const char* const BaseImmeubles = "DB_D_COMPTA";

// SaufCode leaves out the building being edited, so that it does not clash with itself. A new
// building has the code 0, which leaves out none of the keys given here, as they start at 1.
bool ReferencePrise(int32_t Reference, int32_t SaufCode) {
  return KELBdd::CompterNbEnregRequete(
             BaseImmeubles, Format("SELECT IMM_CODE FROM IMMEUBLE WHERE IMM_REF = %d AND IMM_CODE <> %d", Reference, SaufCode)) > 0;
}

}  // namespace

bool AjoutImmeublePossible() { return KELBdd::CompterNbEnregTable(BaseImmeubles, "IMMEUBLE") < NbMaxImmeubles; }

// The search starts from the building with the highest key, which need not have the highest
// reference, and gaps below it are not filled. With the references 1, 7, 5 and 6 in key order it
// starts at 6, finds 6 and 7 taken and returns 8.
int32_t ProchaineReferenceImmeuble() {
  int32_t reference = 0;
  {
    // The block ends the query before ReferencePrise runs its own on the same table.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseImmeubles, "SELECT IMM_REF FROM IMMEUBLE ORDER BY IMM_CODE DESC");
    if (!q->Eof() && !q->FieldByName("IMM_REF").IsNull()) reference = q->FieldByName("IMM_REF").AsInteger();
  }
  // A register without a building, or whose last building has no reference yet, starts at 1: 0 is never valid.
  if (reference < 1) reference = 1;
  while (ReferencePrise(reference, 0)) ++reference;
  return reference;
}

TControleImmeuble ControlerReferenceImmeuble(const TSaisieImmeuble& s) {
  // An unchanged reference passes before any query, whatever its value; the tests below apply to a
  // reference that was typed or cleared.
  if (s.Reference && *s.Reference == s.ReferenceInitiale) return {};
  if (s.Reference && ReferencePrise(*s.Reference, s.Code))
    return {"Un immeuble avec cette référence existe déjà !", "IMM_REF", true};
  // The optional tells an empty box from a typed 0: the empty box gets its old reference back,
  // while the 0 stays on the card to be corrected.
  if (!s.Reference) return {"Référence non renseignée !", "IMM_REF", true};
  if (*s.Reference == 0) return {"Un immeuble ne peut pas avoir 0 pour référence !", "IMM_REF", false};
  return {};
}

// The order of the tests decides which message the user sees and which box gets the focus, as the
// first failure ends the check.
TControleImmeuble ControlerSaisieImmeuble(const TSaisieImmeuble& s, bool AppelTVVI) {
  if (Trim(s.Voie).empty()) return {"Intitulé de la voie non renseigné !", "IMM_NATV"};
  if (Trim(s.CodePostal).empty()) return {"Code postal non renseigné !", "IMM_CP"};
  if (Trim(s.Ville).empty()) return {"Ville non renseignée !", "IMM_BUR"};
  // Outside the TVVI context the check stops at the address, so the reference is not examined here
  // and a caller that needs it calls ControlerReferenceImmeuble itself.
  if (!AppelTVVI) return {};
  // "0" is the initial value of NatureTVVI, which stands for no choice made; an empty text is not
  // refused by this test.
  if (s.NatureTVVI == "0") return {"La nature n’est pas renseignée !", "IMM_NATURE_TVVI"};
  if (s.Surface == 0) return {"La surface n'est pas renseignée !", "IMM_SUR"};
  // The unit is required for the nature "NB" alone; for the others it may stay empty.
  if (s.NatureB == "NB" && s.UniteSurface.empty()) return {"L’unité de surface n’est pas renseignée !", "IMM_UNI_SUR"};
  return ControlerReferenceImmeuble(s);
}

// Whole elements are compared, not substrings: removing 5 from "1;5;15;" gives "1;15;". The list
// is also put in its regular form, as empty elements are dropped and the last one gets its ";":
// removing 9 from "1;;5" gives "1;5;". The comparison is made on text, so an element written "05"
// is not taken for 5.
std::string RetirerReferenceImmeuble(const std::string& Liste, int32_t Reference) {
  const std::string retiree = std::to_string(Reference);
  std::string resultat;
  size_t debut = 0;
  while (debut < Liste.size()) {
    size_t fin = Liste.find(';', debut);
    if (fin == std::string::npos) fin = Liste.size();
    const std::string element = Liste.substr(debut, fin - debut);
    if (!element.empty() && element != retiree) resultat += element + ";";
    // When no ";" was left, fin is the size of the list, so this goes past the end and stops the
    // loop.
    debut = fin + 1;
  }
  return resultat;
}

// The references in the entities' lists are plain text inside a column, so they are rewritten here
// one list at a time, whereas the links in LISTE_IMMEUBLE_ENTITE are rows deleted by key.
void SupprimerImmeuble(int32_t CodeImmeuble) {
  int32_t reference = 0;
  {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete(BaseImmeubles, Format("SELECT IMM_REF FROM IMMEUBLE WHERE IMM_CODE = %d", CodeImmeuble));
    // An unknown key ends the deletion before any write.
    if (q->Eof()) return;
    if (!q->FieldByName("IMM_REF").IsNull()) reference = q->FieldByName("IMM_REF").AsInteger();
  }
  // The new lists are gathered first and written later, so that ENTITE is not updated while the
  // query that walks through it is still open.
  std::vector<std::pair<int32_t, std::string>> listes;
  {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete(BaseImmeubles, "SELECT ENT_CODE, ENT_REF_IMM FROM ENTITE WHERE ENT_REF_IMM IS NOT NULL");
    for (; !q->Eof(); q->Next()) {
      const std::string liste = q->FieldByName("ENT_REF_IMM").AsString();
      const std::string nouvelle = RetirerReferenceImmeuble(liste, reference);
      // A list is written back when its text changes, which includes a list that did not hold the
      // reference but was not in its regular form.
      if (nouvelle != liste) listes.emplace_back(q->FieldByName("ENT_CODE").AsInteger(), nouvelle);
    }
  }
  // From here on there are only writes. Valider is reached when all of them have run without an
  // exception, so the links, the lists and the building are confirmed together.
  TTransactionEcriture transaction(KELBdd::ObtenirBase(BaseImmeubles));
  KELBdd::ExecuterSQL(BaseImmeubles, Format("DELETE FROM LISTE_IMMEUBLE_ENTITE WHERE IMM_CODE = %d", CodeImmeuble));
  for (const auto& [code, liste] : listes)
    KELBdd::ExecuterSQL(BaseImmeubles, Format("UPDATE ENTITE SET ENT_REF_IMM = %s WHERE ENT_CODE = %d",
                                              KELValSQLJet::Instance().Texte(liste).c_str(), code));
  KELBdd::ExecuterSQL(BaseImmeubles, Format("DELETE FROM IMMEUBLE WHERE IMM_CODE = %d", CodeImmeuble));
  transaction.Valider();
}

}  // namespace kel

namespace kel {

namespace {

// Six characters but seven bytes in UTF-8, because of the "°". The index and the suffix of a cell
// code are therefore cut with utf8::Milieu, by character: in "72CA1°002ADR" the index is "002",
// from position 6, and the suffix "ADR", from position 9.
const char* const PrefixeImmeuble = "72CA1°";

std::string TexteImmeuble(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }

// Accepts ASCII digits and nothing else: a sign, a space or an empty text is refused. It does not
// limit the length, so callers that convert free text also test for at most 9 digits.
bool EstNombre(const std::string& Texte) {
  if (Texte.empty()) return false;
  for (const char c : Texte)
    if (c < '0' || c > '9') return false;
  return true;
}

// The code of the list whose label is Libelle, empty when none has it.
std::string CodeListe(const char* Table, const std::string& Libelle) {
  // A cell without a label needs no search in the list.
  if (Libelle.empty()) return {};
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_C_PLAQVR", std::string("SELECT EDI_CODE FROM ") + Table + " WHERE EDI_LIB = " + TexteImmeuble(Libelle));
  return q->Eof() ? std::string() : q->FieldByName("EDI_CODE").AsString();
}

}  // namespace

// Works in two passes: each building first gets its reference, or 0 when it has none, then the
// "IMMCOD" cells replace the rank of the buildings they name. For example, a cell
// "72CA1°003IMMCOD" whose label is "12" gives the rank 3 to building 12, whatever its reference.
std::map<int32_t, int32_t> RangsImmeubles() {
  std::map<int32_t, int32_t> rangs;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseImmeubles, "SELECT IMM_CODE, IMM_REF FROM IMMEUBLE ORDER BY IMM_CODE");
    for (; !q->Eof(); q->Next())
      rangs[q->FieldByName("IMM_CODE").AsInteger()] =
          q->FieldByName("IMM_REF").IsNull() ? 0 : q->FieldByName("IMM_REF").AsInteger();
  }
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseImmeubles, "SELECT EC_CODE, EC_LIB FROM EXTRA_COMPTABLE WHERE EC_CODE LIKE '72CA1%IMMCOD' ORDER BY EC_CODE");
  for (; !q->Eof(); q->Next()) {
    const std::string index = utf8::Milieu(q->FieldByName("EC_CODE").AsString(), 6, 3);
    const std::string cle = Trim(q->FieldByName("EC_LIB").AsString());
    // A cell whose index or label is not a number names no building and is passed over.
    if (!EstNombre(index) || !EstNombre(cle)) continue;
    const auto r = rangs.find(std::stoi(cle));
    // Keys absent from the register are ignored, so the map holds the register's buildings and no
    // others. When two cells name the same building, the later one in code order wins.
    if (r != rangs.end()) r->second = std::stoi(index);
  }
  return rangs;
}

// The whole map is read again at each call, so a loop over several buildings should call
// RangsImmeubles once instead. A result of 0 differs from -1: the building exists but has neither
// a cell nor a reference.
int32_t ObtenirRangImmeuble(int32_t CodeImmeuble) {
  const std::map<int32_t, int32_t> rangs = RangsImmeubles();
  const auto r = rangs.find(CodeImmeuble);
  return r == rangs.end() ? -1 : r->second;
}

bool ExtrasImmeublesPresents() {
  return KELBdd::CompterNbEnregRequete(
             BaseImmeubles, "SELECT EC_CODE FROM EXTRA_COMPTABLE WHERE EC_CODE LIKE " + TexteImmeuble(std::string(PrefixeImmeuble) + "%")) > 0;
}

// The cells are read in code order, which puts those of one index side by side, and each is copied
// by its suffix into the building being built. The rows are inserted once all the cells have been
// read.
int32_t RecupererImmeublesDepuisExtras() {
  if (KELBdd::CompterNbEnregTable(BaseImmeubles, "IMMEUBLE") > 0) return 0;
  struct TImmeuble {
    int32_t NumV = 0, NbLoc = 0;
    bool Annee = false;
    // Holds the columns for which a cell was found; the others are left out of the INSERT and keep
    // the default of the table.
    std::map<std::string, std::string> Textes;  // column -> text
  };
  std::vector<TImmeuble> immeubles;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        BaseImmeubles, "SELECT EC_CODE, EC_LIB, EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE LIKE " +
                           TexteImmeuble(std::string(PrefixeImmeuble) + "%") + " ORDER BY EC_CODE, EC_MOIS");
    std::string precedent = "000";
    for (; !q->Eof(); q->Next()) {
      const std::string code = q->FieldByName("EC_CODE").AsString(), texte = q->FieldByName("EC_LIB").AsString();
      const std::string suffixe = utf8::Milieu(code, 9, utf8::Longueur(code));
      // Blank cells are dropped before the index is looked at, so an index with nothing but blank
      // texts makes no building. "NBLOC" is let through because its value is in EC_V0 and its
      // label may be empty.
      if (Trim(texte).empty() && suffixe != "NBLOC") continue;
      const std::string index = utf8::Milieu(code, 6, 3);
      // A change of index starts a new building. The test on the empty vector covers a first index
      // equal to the starting value "000", for which back() would otherwise be called on an empty
      // vector.
      if (immeubles.empty() || index != precedent) {
        immeubles.emplace_back();
        precedent = index;
      }
      TImmeuble& imm = immeubles.back();
      if (suffixe == "ADR") {
        // An address that begins with a digit is split at its first space: "12, rue Haute" gives
        // the number 12, from the digits of "12,", and the street "rue Haute". Any other address
        // goes whole into the street, with the number left at 0.
        if (!texte.empty() && texte[0] >= '0' && texte[0] <= '9') {
          const size_t blanc = texte.find(' ');
          const std::string mot = texte.substr(0, blanc);
          std::string chiffres;
          for (const char c : mot)
            if (c >= '0' && c <= '9') chiffres += c;
          // Nine digits at most fit an int32_t, so a longer number becomes 0 rather than making
          // std::stoi throw.
          imm.NumV = chiffres.empty() || chiffres.size() > 9 ? 0 : std::stoi(chiffres);
          // Without a space the text is only a number, and the street is stored empty.
          imm.Textes["IMM_NATV"] = blanc == std::string::npos ? std::string() : texte.substr(blanc + 1);
        } else {
          imm.Textes["IMM_NATV"] = texte;
        }
      } else if (suffixe == "CP") {
        imm.Textes["IMM_CP"] = texte;
      } else if (suffixe == "CPLT") {
        imm.Textes["IMM_CPLT"] = texte;
      } else if (suffixe == "IMMANNEE") {
        imm.Annee = texte == "X";
      } else if (suffixe == "NBLOC") {
        if (!q->FieldByName("EC_V0").IsNull()) imm.NbLoc = static_cast<int32_t>(q->FieldByName("EC_V0").AsFloat());
      } else if (suffixe == "PAY") {
        imm.Textes["IMM_PAYS"] = texte;
      } else if (suffixe == "VIL") {
        imm.Textes["IMM_BUR"] = texte;
      } else if (suffixe == "DED") {
        // This cell and the three below hold the label shown to the user, whereas the register
        // stores the code; a label that is not in its list gives an empty code.
        imm.Textes["IMM_DEDUCTION_SPE"] = CodeListe("EDI_RF5", texte);
      } else if (suffixe == "DAM") {
        imm.Textes["IMM_DEDUCTION_AMORT"] = CodeListe("EDI_RF4", texte);
      } else if (suffixe == "NATA") {
        imm.Textes["IMM_NATURE_A"] = CodeListe("EDI_RF2", texte);
      } else if (suffixe == "NATB") {
        imm.Textes["IMM_NATURE_B"] = CodeListe("EDI_RF3", texte);
      }
    }
  }
  if (immeubles.empty()) return 0;
  TTransactionEcriture transaction(KELBdd::ObtenirBase(BaseImmeubles));
  int32_t code = 0;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseImmeubles, "SELECT MAX(IMM_CODE) AS DERNIER FROM IMMEUBLE");
    // MAX returns one row even on an empty table, with a NULL in it; code then stays at 0 and the
    // first building gets the key 1.
    if (!q->Eof() && !q->FieldByName("DERNIER").IsNull()) code = q->FieldByName("DERNIER").AsInteger();
  }
  for (const TImmeuble& imm : immeubles) {
    // Keys follow the order of the cells and not their index: the indexes 001 and 003 give the
    // keys 1 and 2. IMM_REF is not among the columns, so this insertion gives the buildings no
    // reference.
    std::string colonnes = "IMM_CODE, IMM_NUMV, IMM_NBLOC, IMM_ANNEE", valeurs =
        Format("%d, %d, %d, %s", ++code, imm.NumV, imm.NbLoc, KELValSQLJet::Instance().Booleen(imm.Annee).c_str());
    // The column names are the literals set in the loop above; the texts come from the cells and
    // are quoted by TexteImmeuble.
    for (const auto& [colonne, texte] : imm.Textes) {
      colonnes += ", " + colonne;
      valeurs += ", " + TexteImmeuble(texte);
    }
    KELBdd::ExecuterSQL(BaseImmeubles, "INSERT INTO IMMEUBLE (" + colonnes + ") VALUES (" + valeurs + ")");
  }
  transaction.Valider();
  return static_cast<int32_t>(immeubles.size());
}

// Any letter other than 'U' and 'T' counts as a partner, the same rule that
// EnregistrerLiensImmeuble applies when it stores a link.
std::string LibelleNatureEntite(char Nature) { return Nature == 'U' ? "Usufruit" : Nature == 'T' ? "Tiers" : "Associé"; }

std::vector<TEntiteImmeuble> EntitesJouissanceGratuite(int32_t CodeImmeuble) {
  // The nature is part of the key because the three tables number their rows separately: partner 3
  // and third party 3 are two different holders.
  std::set<std::pair<char, int32_t>> liens;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        BaseImmeubles, Format("SELECT LIE_NATURE, LIE_ENT_CODE FROM LISTE_IMMEUBLE_ENTITE WHERE IMM_CODE = %d", CodeImmeuble));
    for (; !q->Eof(); q->Next()) {
      const std::string nature = q->FieldByName("LIE_NATURE").AsString(), code = Trim(q->FieldByName("LIE_ENT_CODE").AsString());
      // LIE_ENT_CODE is read as text, so a value that is not a number of at most 9 digits is taken
      // as no link.
      if (!nature.empty() && EstNombre(code) && code.size() <= 9) liens.insert({nature[0], std::stoi(code)});
    }
  }
  std::vector<TEntiteImmeuble> entites;
  // Appends the rows of one table to entites, so the order of the three calls below is the order
  // of the result.
  const auto lire = [&](char Nature, const std::string& Requete, const char* Code, const char* Nom, const char* Prenom) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseImmeubles, Requete);
    for (; !q->Eof(); q->Next()) {
      const int32_t code = q->FieldByName(Code).AsInteger();
      entites.push_back(TEntiteImmeuble{Nature, code, q->FieldByName(Nom).AsString(), q->FieldByName(Prenom).AsString(),
                                        liens.count({Nature, code}) > 0});
    }
  };
  lire('A', "SELECT ASS_CODE, ASS_RS, ASS_PRENOM FROM ASSOCIE ORDER BY ASS_CODE", "ASS_CODE", "ASS_RS", "ASS_PRENOM");
  // A usufructuary tied to a partner has that partner's code and is left out. The NULL needs its
  // own test, as it is not equal to 0 in SQL.
  lire('U', "SELECT USU_CODE, USU_NOM, USU_PRENOM FROM USUFRUITIER WHERE ASS_CODE = 0 OR ASS_CODE IS NULL ORDER BY USU_CODE", "USU_CODE",
       "USU_NOM", "USU_PRENOM");
  lire('T', "SELECT TJG_CODE, TJG_RS, TJG_PRENOM FROM TIERS_JG ORDER BY TJG_CODE", "TJG_CODE", "TJG_RS", "TJG_PRENOM");
  return entites;
}

// The nature limits the deletion of links to third parties; without it, a partner or usufructuary
// with the same code would lose its links too.
void SupprimerTiersJG(int32_t CodeTiers) {
  TTransactionEcriture transaction(KELBdd::ObtenirBase(BaseImmeubles));
  KELBdd::ExecuterSQL(BaseImmeubles, Format("DELETE FROM TIERS_JG WHERE TJG_CODE = %d", CodeTiers));
  KELBdd::ExecuterSQL(BaseImmeubles,
                      Format("DELETE FROM LISTE_IMMEUBLE_ENTITE WHERE LIE_NATURE = 'T' AND LIE_ENT_CODE = '%d'", CodeTiers));
  transaction.Valider();
}

std::string LibelleTitreTiers(const std::string& Code, bool Morale) {
  if (Trim(Code).empty()) return {};
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_C_PLAQVR", std::string("SELECT EDI_LIB FROM ") + (Morale ? "EDI_TFJ" : "EDI_TITRE") +
                                              " WHERE EDI_CODE = " + TexteImmeuble(KELChaine::ConvertirEnMajuscule(Code)));
  return q->Eof() ? std::string() : q->FieldByName("EDI_LIB").AsString();
}

std::string LibelleInseeFormeJuridique(const std::string& Code) {
  if (Trim(Code).empty()) return {};
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_PLAQVR", "SELECT EDI_LIB_INSEE FROM EDI_TFJ WHERE EDI_CODE = " + TexteImmeuble(KELChaine::ConvertirEnMajuscule(Code)));
  return q->Eof() ? std::string() : q->FieldByName("EDI_LIB_INSEE").AsString();
}

// Compares the stored rows with the wanted links and writes the difference. With A1, A2 and T4
// stored and A2 and U3 wanted, A1 and T4 are deleted, U3 is inserted and the row of A2 is not
// touched.
void EnregistrerLiensImmeuble(int32_t CodeImmeuble, const std::vector<TLienImmeuble>& Liens) {
  std::set<std::pair<char, int32_t>> voulus;
  // The set removes duplicates from Liens, and the nature is brought down to 'A', 'U' or 'T', the
  // letters inserted below.
  for (const TLienImmeuble& l : Liens) voulus.insert({l.Nature == 'U' || l.Nature == 'T' ? l.Nature : 'A', l.Code});
  // The building's links as stored, read as the selection reads them: a link still wanted keeps its row as it is,
  // the others go (a column left NULL told apart).
  using TValeur = std::optional<std::string>;
  std::vector<std::pair<TValeur, TValeur>> retires;  // (LIE_NATURE, LIE_ENT_CODE) as stored
  std::set<std::pair<char, int32_t>> gardes;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        BaseImmeubles, Format("SELECT LIE_NATURE, LIE_ENT_CODE FROM LISTE_IMMEUBLE_ENTITE WHERE IMM_CODE = %d", CodeImmeuble));
    for (; !q->Eof(); q->Next()) {
      TField& n = q->FieldByName("LIE_NATURE");
      TField& c = q->FieldByName("LIE_ENT_CODE");
      const std::string nature = n.AsString(), code = Trim(c.AsString());
      if (!nature.empty() && EstNombre(code) && code.size() <= 9) {
        const std::pair<char, int32_t> lien{nature[0], std::stoi(code)};
        // A wanted link kept; a second row of it too, as a deletion by its values would take both.
        if (voulus.erase(lien) > 0 || gardes.count(lien) > 0) {
          gardes.insert(lien);
          continue;
        }
      }
      // The values are kept as stored, with their spaces, because the DELETE must match the row
      // itself and not its trimmed reading. Rows that could not be read as a link end up here too.
      retires.emplace_back(n.IsNull() ? TValeur() : TValeur(nature), c.IsNull() ? TValeur() : TValeur(c.AsString()));
    }
  }
  if (retires.empty() && voulus.empty()) return;
  // In SQL a comparison with NULL by "=" matches no row, hence the IS NULL for a column without a
  // value.
  const auto egal = [](const char* Colonne, const TValeur& Valeur) {
    return std::string(Colonne) + (Valeur ? " = " + TexteImmeuble(*Valeur) : std::string(" IS NULL"));
  };
  TTransactionEcriture transaction(KELBdd::ObtenirBase(BaseImmeubles));
  for (const auto& [nature, code] : retires)
    KELBdd::ExecuterSQL(BaseImmeubles, Format("DELETE FROM LISTE_IMMEUBLE_ENTITE WHERE IMM_CODE = %d AND ", CodeImmeuble) +
                                           egal("LIE_NATURE", nature) + " AND " + egal("LIE_ENT_CODE", code));
  for (const auto& [nature, code] : voulus)
    KELBdd::ExecuterSQL(BaseImmeubles, Format("INSERT INTO LISTE_IMMEUBLE_ENTITE (IMM_CODE, LIE_NATURE, LIE_ENT_CODE) VALUES (%d, '%c', '%d')",
                                              CodeImmeuble, nature, code));
  transaction.Valider();
}

// The key and the reference can be fixed at 1 because the register has just been found empty.
int32_t CreerPremierImmeuble() {
  if (KELBdd::CompterNbEnregTable(BaseImmeubles, "IMMEUBLE") > 0) return 0;
  int32_t numero = 0;
  std::string voie, complement, postal, bureau;
  try {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_COMMUN", "SELECT DOS_NUM_VOIE, DOS_NAT_VOIE, DOS_CPLT, DOS_POSTAL, DOS_BUREAU FROM DOSSIER WHERE CAB_CODE = " +
                           TexteImmeuble(CodeCabinetEnCours()) + " AND DOS_CODE = " + TexteImmeuble(CodeDossierEnCours()));
    if (!q->Eof()) {
      const std::string n = Trim(q->FieldByName("DOS_NUM_VOIE").AsString());
      // The number is kept when the whole text is digits: "12" gives 12, while "12 bis" gives 0.
      numero = EstNombre(n) && n.size() <= 9 ? std::stoi(n) : 0;
      voie = q->FieldByName("DOS_NAT_VOIE").AsString();
      complement = q->FieldByName("DOS_CPLT").AsString();
      postal = q->FieldByName("DOS_POSTAL").AsString();
      bureau = q->FieldByName("DOS_BUREAU").AsString();
    }
  } catch (const std::exception& e) {
    // The building is made without an address; the user types it on the card.
    KELLog::Signaler(e.what());
    // The failure may come after some of the fields were read, so all are cleared rather than
    // storing part of an address.
    numero = 0;
    voie.clear();
    complement.clear();
    postal.clear();
    bureau.clear();
  }
  const auto t = [](const std::string& Texte) { return TexteImmeuble(Texte); };
  // The texts returned by t are temporaries that live until the end of this statement, so their
  // c_str() pointers remain valid while Format reads them.
  KELBdd::ExecuterSQL(BaseImmeubles, Format("INSERT INTO IMMEUBLE (IMM_CODE, IMM_REF, IMM_NUMV, IMM_NATV, IMM_CPLT, IMM_CP, IMM_BUR) "
                                            "VALUES (1, 1, %d, %s, %s, %s, %s)",
                                            numero, t(voie).c_str(), t(complement).c_str(), t(postal).c_str(), t(bureau).c_str()));
  return 1;
}

}  // namespace kel
