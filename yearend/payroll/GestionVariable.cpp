// The payroll variable writer (see TGestionVariable in OutilsPaie.h).
#include <cstdlib>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/relations/TBlocEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "yearend/payroll/DataModuleBDDPaie.h"
#include "yearend/payroll/InfosVariables.h"
#include "yearend/payroll/OutilsPaie.h"

namespace kel {

namespace {

// Writes one element of a payroll variable, for an establishment or an activity, and carries the
// row over the following periods. MAJVariable checks the period, gets the inherited values from
// NiveauSuperieur, loads the row as a map from column to SQL literal or builds a default one, and
// changes the element asked. It then deletes the rows from that period on and inserts the map
// again, unless the row has nothing of its own left. Values stay SQL literals on the way, so
// TexteDe is needed wherever the plain text matters.
const KELValSQL& Sql() { return KELValSQLJet::Instance(); }

// The index is the element number minus 1: element 3 is VAR_MT_SAL at index 2. The first six share
// their index with ColGrilles and the first two with ColListes. The order must also match
// TInfosVariable's Montants, which NiveauSuperieur copies by index.
const char* const ColMontants[10] = {"VAR_BASE_SAL", "VAR_TX_SAL", "VAR_MT_SAL", "VAR_BASE_PAT", "VAR_TX_PAT",
                                  "VAR_MT_PAT",   "VAR_ELT_7",  "VAR_ELT_8",  "VAR_ELT_9",   "VAR_ELT_10"};
const char* const ColGrilles[6] = {"GRI_BASE_SAL", "GRI_TX_SAL", "GRI_MT_SAL", "GRI_BASE_PAT", "GRI_TX_PAT", "GRI_MT_PAT"};
const char* const ColListes[2] = {"VAR_BASE_SAL_RUB_SELECT", "VAR_TX_SAL_RUB_SELECT"};
// Keeps the parts of a cache key apart: without it, rubric 1 with period 12 and rubric 11 with
// period 2 would both give "112".
const char* const Separateur = "\xC2\xA3\xC2\xA4";  // "£¤"

// A decimal ("." or "," as mark, a sign, digits on either side of the mark) as an SQL number; false when the
// text is not one (an exponent, a hexadecimal or "inf" is no amount).
bool NombreSQL(const std::string& Texte, std::string& Resultat) {
  std::string t = Trim(Texte);
  // "-12,5" becomes "-12.5" and passes; "1,234.5" becomes "1.234.5" and is refused at its second
  // mark, so thousands separators are not accepted.
  RemplacerChaine(t, ",", ".", true);
  size_t i = t.empty() || (t[0] != '+' && t[0] != '-') ? 0 : 1;
  size_t chiffres = 0, marques = 0;
  for (; i < t.size(); ++i) {
    if (t[i] >= '0' && t[i] <= '9')
      ++chiffres;
    else if (t[i] == '.' && ++marques == 1)
      continue;
    else
      return false;
  }
  // Refuses an empty text, a lone sign and a lone mark, which the loop lets through.
  if (chiffres == 0) return false;
  const double v = std::strtod(t.c_str(), nullptr);
  // Inherited amounts are written by the same Monnaie from a Currency, so MAJVariable can compare
  // the two as texts.
  Resultat = KELValSQL::Monnaie(Currency::DepuisDouble(v));
  return true;
}

// A read column as the literal of an INSERT (NULL kept).
std::string LitteralLu(const TField& F) {
  // Tested before the type, so that a NULL column does not come back from the rewrite as 0, false
  // or an empty text.
  if (F.IsNull()) return "NULL";
  switch (F.DataType()) {
    case ftBoolean: return Sql().Booleen(F.AsBoolean());
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint: return std::to_string(F.AsInteger());
    case ftFloat:
    case ftCurrency:
    case ftBCD: return KELValSQL::Monnaie(Currency::DepuisDouble(F.AsFloat()));
    case ftDate:
    case ftTime:
    case ftDateTime: return Sql().DateHeure(F.AsDateTime());
    default: return Sql().Texte(F.AsString());
  }
}

// Turns 'l''an' back into l'an. A literal without quotes, such as a number, also gives an empty
// text, so callers can use the result to test whether a text column holds something.
std::string TexteDe(const std::string& Litteral) {
  // The stored text of a text literal (quotes doubled inside); "" for NULL.
  if (Litteral.size() < 2 || (Litteral.front() != '"' && Litteral.front() != '\'')) return std::string();
  const char guillemet = Litteral.front();
  std::string t;
  for (size_t i = 1; i + 1 < Litteral.size(); ++i) {
    t += Litteral[i];
    // Skips the second quote of a doubled pair. In 'a''' the pair is passed in one step, the loop
    // stops at the closing quote, and the result is a'.
    if (Litteral[i] == guillemet && Litteral[i + 1] == guillemet) ++i;
  }
  return t;
}

}  // namespace

// The level above: label, the ten amounts as SQL numbers ("NULL" when not set), grids and rubric lists.
struct TGestionVariable::TNiveauSuperieur {
  std::string LibVar, MemoVar;
  // Indexed like the column arrays of the same names above, which these members hide inside the
  // struct.
  std::string ColMontants[10];
  std::string ColGrilles[6];
  std::string ColListes[2];
};

TGestionVariable::TGestionVariable(const std::string& Alias) : FAlias(Alias) {
  // The establishments are read here, as the writer's table: a closed base fails at creation, not midway.
  KELBdd::CreerRequete(FAlias, "SELECT ETA_CODE FROM ETABLISSEMENT");
}

// Defined here, where TNiveauSuperieur is complete, because the map of unique_ptr needs its full
// definition to destroy it.
TGestionVariable::~TGestionVariable() = default;

// Finds the fund and the agreement, then returns the inherited values kept under a key made of all
// they depend on. The reference points to an object owned by FListeVarSup and holds while that
// entry exists.
const TGestionVariable::TNiveauSuperieur& TGestionVariable::NiveauSuperieur(const std::string& EtabCode, int32_t RubCode,
                                                                           int32_t ActCode, int32_t Periode) {
  // Reads one text through the cache. An empty answer is cached too, so a missing row is queried
  // once. The first letter of the key (C, A or E) keeps fund, activity and establishment entries
  // apart.
  const auto lu = [&](const std::string& Cle, const std::string& Requete, const char* Champ) {
    const auto it = FListeActEtab.find(Cle);
    if (it != FListeActEtab.end()) return it->second;
    auto q = KELBdd::CreerRequete(FAlias, Requete);
    const std::string v = q->Eof() ? std::string() : Trim(q->FieldByName(Champ).AsString());
    FListeActEtab[Cle] = v;
    return v;
  };
  std::string caisse = lu("C" + EtabCode + Separateur + std::to_string(RubCode),
                          Format("SELECT TB_CODE FROM LIGNE_CAISSE WHERE ETA_CODE = %s AND RUB_CODE = %d",
                                 Sql().Texte(EtabCode), RubCode),
                          "TB_CODE");
  // No fund for this establishment: the row with an empty establishment code serves as default.
  // Its key has no establishment, so all of them share the answer.
  if (caisse.empty())
    caisse = lu("C" + std::string(Separateur) + std::to_string(RubCode),
                Format("SELECT TB_CODE FROM LIGNE_CAISSE WHERE ETA_CODE = '' AND RUB_CODE = %d", RubCode), "TB_CODE");
  // An activity uses its own agreement, even an empty one; the establishment's is read only when
  // ActCode is 0.
  const std::string convention =
      ActCode != 0 ? lu("A" + std::to_string(ActCode), Format("SELECT PC_CODE FROM ACTIVITE WHERE ACT_CODE = %d", ActCode),
                        "PC_CODE")
                   : lu("E" + EtabCode, "SELECT PC_CODE FROM ETABLISSEMENT WHERE ETA_CODE = " + Sql().Texte(EtabCode),
                        "PC_CODE");
  // The establishment enters the key only for an activity, whose upper level is that
  // establishment. Otherwise establishments with the same fund and agreement share one entry.
  const std::string cle = std::to_string(RubCode) + Separateur + std::to_string(Periode) + Separateur +
                          (ActCode != 0 ? EtabCode : std::string()) + Separateur + caisse + Separateur + convention;
  std::unique_ptr<TNiveauSuperieur>& n = FListeVarSup[cle];
  if (n) return *n;
  n = std::make_unique<TNiveauSuperieur>();
  // Only the open dossier's base has its upper levels in the variables module; another base (one being
  // updated) is written without them.
  if (FAlias == "DB_D_PAIE" && DataModuleBDDPaie().DatabaseD_PAIE().Connected()) {
    TModuleInfosVariables& infos = ModuleInfosVariables();
    const int32_t annee = MillesimePaie();
    // Above an activity stands the establishment with its own dossier row, since the last argument
    // is false. Above an establishment stands the fund, which comes down to the general level when
    // the fund code is empty.
    const TInfosVariable i = ActCode != 0 ? infos.InfosVariableEtablissement(RubCode, annee, Periode, EtabCode, convention,
                                                                             caisse, nullptr, false)
                                          : infos.InfosVariableCaisse(RubCode, annee, Periode, caisse);
    n->LibVar = i.VarLib;
    n->MemoVar = i.VarLibMemo;
    // A zero becomes "NULL" only when it is flagged as not set; a real zero stays an amount, so
    // typing 0 over an unset value is seen as a change.
    for (int e = 0; e < 10; ++e)
      n->ColMontants[e] = i.ZeroNull[e] && i.Montants[e] == Currency() ? std::string("NULL") : KELValSQL::Monnaie(i.Montants[e]);
    for (int e = 0; e < 6; ++e) n->ColGrilles[e] = i.GriCode[e];
    for (int e = 0; e < 2; ++e) n->ColListes[e] = i.RubsTot[e];
  } else {
    // With no inherited amount to match, a typed amount counts as the variable's own.
    for (std::string& m : n->ColMontants) m = "NULL";
  }
  return *n;
}

// Element 0 is the label, 1 to 6 the amounts with their grids and lists, 11 and 12 the two rules,
// 13 the memo. Any other number changes no element but still rewrites the rows. Returns false only
// for a validated period with IgnorerErreur; an unknown establishment throws even then.
bool TGestionVariable::MAJVariable(int32_t ActCode, int32_t RubCode, int32_t Periode, int32_t Element,
                                   const std::string& EtabCode, const std::string& Nature,
                                   const std::string& GrilleEntree, const std::string& ValeurEntree, bool IgnorerErreur,
                                   char Origine, const std::string& ListeEntree) {
  auto eta = KELBdd::CreerRequete(FAlias, "SELECT ETA_AVANC FROM ETABLISSEMENT WHERE ETA_CODE = " + Sql().Texte(EtabCode));
  if (eta->Eof()) throw EGestion(Format("L'établissement \"%s\" n'existe pas !", EtabCode));
  const std::string avancement = eta->FieldByName("ETA_AVANC").AsString();
  eta.reset();
  // ETA_AVANC holds one character per period, counted from 1. With "VV", periods 1 and 2 are
  // closed, while period 3 lies past the end of the text and counts as open.
  if (Periode >= 1 && Periode <= static_cast<int32_t>(avancement.size()) && avancement[Periode - 1] == 'V') {
    if (IgnorerErreur) return false;
    throw EGestion(Format("L'établissement \"%s\" est validé pour la période %d !", EtabCode, Periode));
  }
  const bool montant = Element >= 1 && Element <= 6;
  std::string valeur = ValeurEntree;
  // Label, rules and memo are taken as text; the other elements are put in the SQL number form
  // that the comparison with the inherited amount needs.
  if (Element != 0 && Element != 11 && Element != 12 && Element != 13 && !Trim(valeur).empty()) {
    std::string nombre;
    if (!NombreSQL(valeur, nombre)) {
      if (montant && GrilleEntree.empty() && ListeEntree.empty())
        throw EGestion(Format("Valeur numérique attendu \"%s\"", ValeurEntree));
    } else {
      valeur = nombre;
    }
  }
  const TNiveauSuperieur& sup = NiveauSuperieur(EtabCode, RubCode, ActCode, Periode);

  // The row of the period as it stands, every column as a literal.
  std::map<std::string, std::string> ligne;
  // The same condition serves the read and the DELETE, so the row loaded is among those replaced.
  // Activity rows are found by ACT_CODE alone because they are stored with an empty establishment.
  const std::string cleLigne = ActCode != 0 ? Format("ACT_CODE = %d AND VAR_CODE = %d", ActCode, RubCode)
                                            : Format("ETA_CODE = %s AND VAR_CODE = %d", Sql().Texte(EtabCode), RubCode);
  auto existante = KELBdd::CreerRequete(FAlias, Format("SELECT * FROM VARIABLE WHERE %s AND VAR_PERIODE = %d", cleLigne, Periode));
  if (!existante->Eof()) {
    // Every column is carried over, including those this code does not name, since the row is
    // deleted and inserted again. Names go to upper case so that the assignments below replace an
    // entry instead of adding the column twice.
    for (int i = 0; i < existante->FieldCount(); ++i) {
      const TField& f = *existante->Fields()[i];
      ligne[UpperCase(f.FieldName())] = LitteralLu(f);
    }
    // A rubric list wins over a grid, which wins over an amount.
    for (int e = 0; e < 6; ++e) {
      // Only the first two elements have a list column, hence the test on e before indexing
      // ColListes.
      const bool liste = e < 2 && !TexteDe(ligne[ColListes[e]]).empty();
      if (liste) ligne[ColGrilles[e]] = Sql().Texte("");
      if (liste || !TexteDe(ligne[ColGrilles[e]]).empty()) ligne[ColMontants[e]] = "NULL";
    }
  } else {
    std::string charge;
    bool trouvee = false;
    // The firm's rubric is tried first and the delivered one only when the firm has none.
    for (const char* alias : {"DB_C_PAIE", "DB_C_PAIEVR"}) {
      auto r = KELBdd::CreerRequete(alias, Format("SELECT RUB_TYPE_CHARGE FROM RUBRIQUE WHERE RUB_CODE = %d", RubCode));
      if (r->Eof()) continue;
      charge = Trim(r->FieldByName("RUB_TYPE_CHARGE").AsString());
      trouvee = true;
      break;
    }
    ligne["VAR_LIB"] = ligne["VAR_LIB_MEMO"] = ligne["VAR_CODE_POPULATION"] = ligne["VAR_CODE_OPTION"] = Sql().Texte("");
    for (const char* c : {"VAR_TCPP", "VAR_CRDS", "VAR_FORF_SOC"}) ligne[c] = Sql().Booleen(false);
    // Charge type "1" sets the first rule, "2" the second and "3" both, as InfosRubrique does for
    // inherited values.
    ligne["VAR_REGLE_DIXIEME"] = Sql().Booleen(charge == "1" || charge == "3");
    ligne["VAR_REGLE_MAINTIEN"] = Sql().Booleen(charge == "2" || charge == "3");
    for (const char* m : ColMontants) ligne[m] = "NULL";
    // This 100 does not make the row count as its own, because the test below looks only at the
    // first six amounts.
    ligne["VAR_ELT_8"] = trouvee ? "100" : "NULL";
    for (const char* g : ColGrilles) ligne[g] = Sql().Texte("");
    for (const char* l : ColListes) ligne[l] = Sql().Texte("");
    ligne["VAR_BASE_COTIS"] = ligne["VAR_NBR_JOURS_PSS"] = "0";
  }
  // Ends the read of VARIABLE before the same table is written.
  existante.reset();

  // For period 3, nature "T" writes one row and any other nature ten, for periods 3 to 12. The
  // DELETE covers period 3 and later in both cases.
  const int32_t derniere = Nature == "T" ? Periode : 12;
  const bool vide = Trim(ValeurEntree).empty();
  switch (Element) {
    case 0:
      // A label equal to the inherited one is stored empty, so the variable goes on following the
      // level above.
      ligne["VAR_LIB"] = Sql().Texte(!vide && ValeurEntree != sup.LibVar ? ValeurEntree : std::string());
      break;
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6: {
      const int e = Element - 1;
      // Starts unset; the amount comes back only if neither a list nor a grid ends up holding the
      // element.
      ligne[ColMontants[e]] = "NULL";
      bool grille = false;
      if (e < 2) {
        // An empty ListeEntree removes the list in place; a non-empty one also takes the grid
        // away, so that only one source remains.
        ligne[ColListes[e]] = Sql().Texte(ListeEntree);
        if (!ListeEntree.empty()) ligne[ColGrilles[e]] = Sql().Texte("");
      }
      // "@ORIGINE" leaves the row's grid as it was read. For element 1, a grid equal to the
      // inherited one is not written either.
      if ((e >= 2 || ListeEntree.empty()) && GrilleEntree != "@ORIGINE" && (e != 0 || GrilleEntree != sup.ColGrilles[0]))
        ligne[ColGrilles[e]] = Sql().Texte(GrilleEntree);
      // Read from the row and not from GrilleEntree, so a grid kept by "@ORIGINE" still rules out
      // the amount.
      grille = !TexteDe(ligne[ColGrilles[e]]).empty();
      // With 12.5 inherited, typing "12,5" gives the same text and the column stays NULL; typing
      // 13 is stored.
      if (!grille && (e >= 2 || ListeEntree.empty()) && !vide && valeur != sup.ColMontants[e]) ligne[ColMontants[e]] = valeur;
      break;
    }
    // Any text other than TRUE, in any case of letters, stores false, the empty text included.
    case 11: ligne["VAR_REGLE_DIXIEME"] = Sql().Booleen(UpperCase(Trim(ValeurEntree)) == "TRUE"); break;
    case 12: ligne["VAR_REGLE_MAINTIEN"] = Sql().Booleen(UpperCase(Trim(ValeurEntree)) == "TRUE"); break;
    case 13:
      ligne["VAR_LIB_MEMO"] = Sql().Texte(!vide && ValeurEntree != sup.MemoVar ? ValeurEntree : std::string());
      break;
    default: break;
  }

  // Whether the variable has anything of its own at this level.
  bool propre = !TexteDe(ligne["VAR_LIB"]).empty() || !TexteDe(ligne["VAR_LIB_MEMO"]).empty();
  // Label, memo, the first six amounts, grids and lists count as the variable's own; the rule
  // flags and elements 7 to 10 do not.
  for (int e = 0; e < 6; ++e) {
    const std::string& m = ligne[ColMontants[e]];
    // For rubric 550 a first amount whose literal is exactly "0" counts as nothing set.
    if (m != "NULL" && !(e == 0 && RubCode == 550 && m == "0")) propre = true;
    if (!TexteDe(ligne[ColGrilles[e]]).empty()) propre = true;
  }
  for (const char* l : ColListes) propre = propre || !TexteDe(ligne[l]).empty();
  // Rubrics 100 to 119 keep their rows even with nothing set, except when FSaisieRapide is on.
  if (!propre && RubCode >= 100 && RubCode <= 119 && !FSaisieRapide) propre = true;

  ligne["ACT_CODE"] = std::to_string(ActCode);
  // The empty establishment on an activity row is what LigneDossier searches for when it reads the
  // row back.
  ligne["ETA_CODE"] = Sql().Texte(ActCode != 0 ? std::string() : EtabCode);
  ligne["VAR_CODE"] = std::to_string(RubCode);
  ligne["VAR_NAT"] = Sql().Texte(Nature);
  ligne["VAR_ORIGINE"] = Sql().Texte(std::string(1, Origine));
  TKELDataBase& base = KELBdd::ObtenirDataBase(FAlias);
  // The DELETE and the INSERTs run in one write block; Terminer is reached only when none of them
  // has thrown.
  TBlocEcriture bloc = TBlocEcriture::SurBase(base, true);
  // When nothing is inserted afterwards, the variable has no row from this period on and takes its
  // values from the level above.
  KELBdd::ExecuterSQL(FAlias, Format("DELETE FROM VARIABLE WHERE %s AND VAR_PERIODE >= %d", cleLigne, Periode));
  if (propre) {
    // Each period gets the same columns except VAR_PERIODE, so what later periods held separately
    // is replaced by this row. Reading needs one row per period, since LigneDossier looks for the
    // exact one.
    for (int32_t p = Periode; p <= derniere; ++p) {
      ligne["VAR_PERIODE"] = std::to_string(p);
      std::string colonnes, valeurs;
      // Names and values come from one pass over the map, which keeps the two lists in the same
      // order.
      for (const auto& [colonne, litteral] : ligne) {
        colonnes += (colonnes.empty() ? "" : ", ") + colonne;
        valeurs += (valeurs.empty() ? "" : ", ") + litteral;
      }
      KELBdd::ExecuterSQL(FAlias, "INSERT INTO VARIABLE (" + colonnes + ") VALUES (" + valeurs + ")");
    }
  }
  bloc.Terminer();
  return true;
}

}  // namespace kel
