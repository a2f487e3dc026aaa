// The purchase accounts assigned to a stock account (see the header).
#include "accounting/AffectationCompteStock.h"

#include <memory>

#include "accounting/CopieWebTables.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/Utf8.h"

namespace kel {

namespace {

// Alias that the reads in this class go through. Enregistrer writes to the same base by way of the
// data module.
constexpr const char* AliasStock = "DB_D_COMPTA";
// Upper bound on the codes put in one IN list by RequetesRetrait: 320 codes to remove give three
// statements, of 150, 150 and 20 codes.
constexpr size_t CodesParRetrait = 150;

std::string LitteralStock(const std::string& Code) { return KELValSQLJet::Instance().Texte(Code); }

// Compares whole elements of the ";" list, not substrings: "37" is not found in "370;371", while
// "371" is, once "370;" has been erased. An empty list contains nothing, not even an empty code.
bool Contient(const std::string& Liste, const std::string& Code) {
  std::string reste = Liste;
  while (!reste.empty()) {
    const size_t p = reste.find(';');
    if (reste.substr(0, p) == Code) return true;
    if (p == std::string::npos) break;
    reste.erase(0, p + 1);
  }
  return false;
}

}  // namespace

// Only describes the two tables; their rows come with Charger, which opens them. The index
// selected on each is the one FindKey uses, so Charger relies on Liens staying on STK_CPT_AFF.
TAffectationCompteStock::TAffectationCompteStock(std::string CompteStock) : FCompteStock(std::move(CompteStock)) {
  Candidats.SetName("kbmCandidats");
  Candidats.FieldDefs().Add("CPT_SELECT", ftBoolean);
  Candidats.FieldDefs().Add("CPT_CODE", ftString, 13);
  Candidats.FieldDefs().Add("CPT_LIB", ftString, 50);
  Candidats.FieldDefs().Add("CPT_AFFECTATION", ftString, 150);
  Candidats.FieldDefs().Add("CPT_AFFECTER", ftBoolean);
  Candidats.AddIndex("PrimaryKey", "CPT_CODE", ixPrimary | ixUnique);
  Candidats.SetIndexName("PrimaryKey");
  Liens.SetName("kbmLiens");
  Liens.FieldDefs().Add("CPT_CODE", ftString, 13);
  Liens.FieldDefs().Add("STK_CPT_AFF", ftString, 13);
  // No ixUnique here: one purchase account may be linked to several stock accounts, which gives
  // several rows with the same STK_CPT_AFF.
  Liens.AddIndex("STK_CPT_AFF", "STK_CPT_AFF", 0);
  Liens.SetIndexName("STK_CPT_AFF");
}

// Works in two passes: the links go into Liens first, then each candidate looks its own links up
// there instead of running one query per account. Progression may be empty and is tested before
// each call.
void TAffectationCompteStock::Charger(const TProgression& Progression) {
  Liens.Close();
  Liens.Open();
  // A filter left by an earlier load is switched off before the rows are rebuilt; AppliquerFiltre
  // sets it again at the end.
  Candidats.SetFiltered(false);
  Candidats.Close();
  Candidats.Open();
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasStock, "SELECT CPT_CODE, STK_CPT_AFF FROM COMPTE_STOCK ORDER BY STK_CPT_AFF, CPT_CODE");
    for (q->First(); !q->Eof(); q->Next()) {
      Liens.Append();
      Liens.FieldByName("CPT_CODE").SetAsString(Trim(q->FieldByName("CPT_CODE").AsString()));
      Liens.FieldByName("STK_CPT_AFF").SetAsString(Trim(q->FieldByName("STK_CPT_AFF").AsString()));
      Liens.Post();
    }
  }
  // "*" is the Jet wildcard: 601 and 607 are kept, 6037 is dropped by the second condition.
  std::unique_ptr<TKELQuery> comptes = KELBdd::CreerRequete(
      AliasStock, "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE CPT_CODE LIKE \"60*\" AND NOT (CPT_CODE LIKE \"603*\") ORDER BY "
                  "CPT_CODE");
  const int total = comptes->RecordCount();
  int position = 0;
  for (comptes->First(); !comptes->Eof(); comptes->Next()) {
    const std::string code = comptes->FieldByName("CPT_CODE").AsString();
    if (Progression) Progression(Format("Traitement du compte \"%s\"...", code), ++position, total);
    std::string affectation;
    bool coche = false;
    // FindKey stops on the first link of the code and the loop walks the index until STK_CPT_AFF
    // changes. With links from 370 and 371 to 607, account 607 gets "370;371", and it is ticked if
    // FCompteStock is either of them.
    for (bool trouve = Liens.FindKey({Variant(code)}); trouve && !Liens.Eof() &&
                                                       Liens.FieldByName("STK_CPT_AFF").AsString() == code;
         Liens.Next()) {
      const std::string stock = Liens.FieldByName("CPT_CODE").AsString();
      affectation += (affectation.empty() ? "" : ";") + stock;
      coche = coche || stock == FCompteStock;
    }
    Candidats.Append();
    Candidats.FieldByName("CPT_SELECT").SetAsBoolean(coche);
    Candidats.FieldByName("CPT_CODE").SetAsString(code);
    Candidats.FieldByName("CPT_LIB").SetAsString(comptes->FieldByName("CPT_LIB").AsString());
    // Cut to the 150 characters that the field was declared with.
    Candidats.FieldByName("CPT_AFFECTATION").SetAsString(utf8::Debut(affectation, 150));
    // Same value as CPT_SELECT at this point. Basculer changes only CPT_SELECT, so the gap between
    // the two is what Differences reports.
    Candidats.FieldByName("CPT_AFFECTER").SetAsBoolean(coche);
    Candidats.Post();
  }
  AppliquerFiltre(false, false, std::string());
  if (Candidats.IsEmpty()) Candidats.SetFiltered(false);
  Candidats.First();
}

// The boxes are judged on the state at loading, not on CPT_SELECT, so a row the user has just
// ticked or unticked does not vanish from the list.
void TAffectationCompteStock::AppliquerFiltre(bool AfficherCoches, bool AfficherAffectes, const std::string& Racine) {
  const std::string racine = Trim(Racine);
  const std::string stock = FCompteStock;
  // Captured by value because the filter outlives this call: the table runs it again for later
  // moves.
  Candidats.SetOnFilterRecord([=](TMemTable& T, bool& Accepte) {
    const std::string affectation = T.FieldByName("CPT_AFFECTATION").AsString();
    const bool cocheAuChargement = T.FieldByName("CPT_AFFECTER").AsBoolean();
    // For stock account 370, a candidate assigned to "371" shows only when AfficherAffectes is
    // set. One assigned to "370;371" was ticked at loading and shows only when AfficherCoches is
    // set.
    if (AfficherCoches && AfficherAffectes) Accepte = true;
    else if (AfficherCoches) Accepte = affectation.empty() || Contient(affectation, stock);
    else if (AfficherAffectes) Accepte = !cocheAuChargement;
    else Accepte = !cocheAuChargement && affectation.empty();
    // A match at position 0 is a prefix test: root "607" keeps 6071 and drops 6010. A blank root,
    // once trimmed, restricts nothing.
    if (Accepte && !racine.empty()) Accepte = T.FieldByName("CPT_CODE").AsString().rfind(racine, 0) == 0;
  });
  Candidats.SetFiltered(true);
  Candidats.First();
}

// Changes the ticks in memory only. A row flipped twice is back to its loaded state and gives no
// difference.
void TAffectationCompteStock::Basculer(const std::vector<TBookmark>& Lignes) {
  auto basculer = [&] {
    Candidats.Edit();
    Candidats.FieldByName("CPT_SELECT").SetAsBoolean(!Candidats.FieldByName("CPT_SELECT").AsBoolean());
    Candidats.Post();
  };
  if (Lignes.empty()) {
    if (!Candidats.IsEmpty()) basculer();
    return;
  }
  for (const TBookmark& l : Lignes) {
    // A bookmark that no longer designates a row is passed over, and the remaining ones are still
    // handled.
    if (!Candidats.BookmarkValid(l)) continue;
    Candidats.GotoBookmark(l);
    basculer();
  }
}

TAffectationCompteStock::TDifferences TAffectationCompteStock::Differences() {
  // Rows hidden by the filter may carry changed ticks too, so the walk has to cover all of them.
  // The filter is not restored afterwards, and the cursor is left at the end.
  Candidats.SetFiltered(false);
  TDifferences d;
  for (Candidats.First(); !Candidats.Eof(); Candidats.Next()) {
    const bool maintenant = Candidats.FieldByName("CPT_SELECT").AsBoolean();
    const bool avant = Candidats.FieldByName("CPT_AFFECTER").AsBoolean();
    if (maintenant && !avant) d.Ajouts.push_back(Candidats.FieldByName("CPT_CODE").AsString());
    if (!maintenant && avant) d.Retraits.push_back(Candidats.FieldByName("CPT_CODE").AsString());
  }
  return d;
}

std::vector<std::string> TAffectationCompteStock::RequetesRetrait(const std::string& CompteStock,
                                                                 const std::vector<std::string>& Codes) {
  std::vector<std::string> requetes;
  // No code means no turn of the loop and an empty result, so an invalid "IN ()" is never
  // produced.
  for (size_t debut = 0; debut < Codes.size(); debut += CodesParRetrait) {
    std::string liste;
    for (size_t i = debut; i < Codes.size() && i < debut + CodesParRetrait; ++i)
      liste += (liste.empty() ? "" : ", ") + LitteralStock(Codes[i]);
    requetes.push_back(Format("DELETE FROM COMPTE_STOCK WHERE CPT_CODE = %s AND STK_CPT_AFF IN (%s)", LitteralStock(CompteStock),
                              liste));
  }
  return requetes;
}

// The differences are taken once, before any write. CPT_AFFECTER keeps its loaded value
// afterwards, so run Charger before saving again, or the same additions would be sent a second
// time.
void TAffectationCompteStock::Enregistrer(const TProgression& Progression) {
  const TDifferences d = Differences();
  TKELDataBase& base = DataModuleBDDCompta().DatabaseD_COMPTA();
  const int total = static_cast<int>(d.Ajouts.size() + d.Retraits.size());
  int position = 0;
  std::vector<std::string> ajouts;
  for (const std::string& code : d.Ajouts) {
    if (Progression) Progression(Format("Traitement du compte \"%s\"...", code), ++position, total);
    // Mind the column order: CPT_CODE receives the stock account and STK_CPT_AFF the purchase
    // account.
    ajouts.push_back(Format("INSERT INTO COMPTE_STOCK (CPT_CODE, STK_CPT_AFF) VALUES (%s, %s)", LitteralStock(FCompteStock),
                            LitteralStock(code)));
  }
  ExecuterEnBloc(base, ajouts);
  // Removals are grouped into few statements, so their progress is announced code by code before
  // they run. The position carries on from the additions: with 3 additions and 2 removals, these
  // show 4 and 5 out of 5.
  for (const std::string& code : d.Retraits)
    if (Progression) Progression(Format("Traitement du compte \"%s\"...", code), ++position, total);
  ExecuterEnBloc(base, RequetesRetrait(FCompteStock, d.Retraits));
}

}  // namespace kel
