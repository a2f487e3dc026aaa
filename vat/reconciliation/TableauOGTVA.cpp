// The OG collected-VAT table (see TableauOGTVA.h).
#include "vat/reconciliation/TableauOGTVA.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "booklet/FichierDetail.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "reports/LiaisonExcel.h"
#include "vat/common/OutilsTVA.h"
#include "vat/reconciliation/RapprochementTVA.h"
#include "vat/returns/ExtraComptableTVA.h"

namespace kel {

namespace {

constexpr int NbOG = 8;
// These tables run in parallel: position n stands for OG column n + 1 in each, and the parameter
// "[n]", the detail file's fields and these codes must keep the same order. Line "02" of the first
// column is thus "OG910502". TitresTaux has only seven entries, the eighth column having no rate
// cell.
const char* const PrefixesOG[NbOG] = {"OG9105", "OG9104", "OG9106", "OG9108", "OG9109", "OGBIC03_06", "OGBIC03_07", "OG9107"};
const char* const SuffixesOG[NbOG] = {"04", "05", "06", "08", "09", "10", "11", "07"};
const char* const TitresTaux[7] = {"OGBIC03TX1", "OGBIC03TX2", "OGBIC03TX3", "OG91TX1", "OG91TX2", "OGBIC03TX4", "OGBIC03TX5"};

// The code of the cell of line Ligne in OG column n (0-based).
std::string CodeCellule(const std::string& Ligne, int N) { return PrefixesOG[N] + Ligne; }
// The lines "6" and "14" of the invoices to receive.
std::string CodeFactureARecevoir(const std::string& Ligne, int N) { return "OGBIC03_" + Ligne + "_" + SuffixesOG[N]; }

// Several rate columns can feed one cell and no sum is kept on this side, so a cell has to be
// reset before its first Ajouter; otherwise a new run would build on the amounts of the previous
// one.
void Reinitialiser(const std::string& Code) { EcrireExtraComptable(Code, "", true, true, Currency()); }
void Ajouter(const std::string& Code, Currency Montant) { EcrireExtraComptable(Code, "", true, false, Montant); }

// The per-code text lists and the distinct rates of each OG column.
struct TParametrageOG {
  std::array<std::string, NbOG> Textes;
  std::array<std::vector<std::string>, NbOG> Taux;
};

// Builds, for each OG column, a text such as ";A=20;B=10;" from the VAT codes assigned to it.
// Colonnes later searches this text, so both must write the rate with CurrToStr.
TParametrageOG LireParametrage() {
  TParametrageOG p;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT TVA_CODE, TVA_TAUX, TVA_COL_OGBIC03 FROM TVA");
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string col = q->Fields()[2]->IsNull() ? std::string() : q->Fields()[2]->AsString();
    // Only a value starting with a digit from 1 to 8 in brackets is accepted: "[3]" gives index 2.
    // This check also keeps n within the arrays.
    if (col.size() < 3 || col[0] != '[' || col[2] != ']' || col[1] < '1' || col[1] > '8') continue;
    const int n = col[1] - '1';
    const Currency taux = q->Fields()[1]->IsNull() ? Currency() : Currency::DepuisDouble(q->Fields()[1]->AsFloat());
    p.Textes[static_cast<size_t>(n)] += ";" + Trim(q->Fields()[0]->AsString()) + "=" + CurrToStr(taux);
    // A code without a rate stays searchable as a zero rate in the text, but does not count among
    // the distinct rates that decide the column's rate cell.
    if (q->Fields()[1]->IsNull()) continue;
    auto& liste = p.Taux[static_cast<size_t>(n)];
    const std::string t = CurrToStr(taux);
    if (std::find(liste.begin(), liste.end(), t) == liste.end()) liste.push_back(t);
  }
  for (std::string& t : p.Textes)
    if (!t.empty()) t += ";";
  return p;
}

// Gives for each OG column the numbers of the reconciliation columns that feed it. A pair assigned
// to no OG column is in none of the lists.
std::array<std::vector<int>, NbOG> Colonnes(const TParametrageOG& P, const TRapprochementTVACollectee& R) {
  std::array<std::vector<int>, NbOG> colonnes;
  for (int i = 1; i <= NbColonnesRapprochementTVA; ++i) {
    if (!R.ColonneUtilisee(i)) continue;
    // The semicolons on both sides make the match exact: without them "A=2" would also be found in
    // "A=20", and code "A" in "BA".
    const std::string cle = ";" + R.CodesTVA[i].Code + "=" + CurrToStr(R.CodesTVA[i].Taux) + ";";
    for (int n = 0; n < NbOG; ++n)
      if (P.Textes[static_cast<size_t>(n)].find(cle) != std::string::npos) colonnes[static_cast<size_t>(n)].push_back(i);
  }
  return colonnes;
}

// The detail file of a line: amounts per account and OG column.
class TDetail {
public:
  TDetail(const std::string& Suffixe, const std::string& Titre) : FChemin(FichierDetailOGTVA(Suffixe)), FTitre(Titre) {}
  // A new account starts with eight zero amounts, and the map keeps the accounts sorted for the
  // file.
  void Ajouter(const std::string& Compte, int N, Currency Montant) { FComptes[Compte][static_cast<size_t>(N)] += Montant; }
  void Ecrire() const {
    TFichierDetail f;
    f.Lignes.push_back(Format("Merci d'utiliser le bouton Détail %s, dans l'interaction du tableau OG - TVA collectée#(Numéro de "
                              "compte) NUM TEXT(15);(Données comptables) LIB TEXT(25);(Taux n°1) TVA196 DOUBLE;(Taux n°2) TVA55 "
                              "DOUBLE;(Taux n°3) TVA210 DOUBLE;(Taux n°4) AUT DOUBLE;(Taux n°5) AUT2 DOUBLE;(Taux n°6) AUT3 "
                              "DOUBLE;(Taux n°7) AUT4 DOUBLE;(CA Exo) EXO DOUBLE;",
                              FTitre));
    for (const auto& [compte, montants] : FComptes) {
      std::string l = compte + ";" + LibelleCompte(compte);
      // A zero is written as an empty field but keeps its semicolon, so that the following amounts
      // stay under their own headings.
      for (const Currency& m : montants) l += ";" + (m == Currency() ? std::string() : CurrToStr(m));
      f.Lignes.push_back(l);
    }
    EcrireFichierDetail(FChemin, f);
  }

private:
  std::string FChemin, FTitre;
  std::map<std::string, std::array<Currency, NbOG>> FComptes;
};

// The booked sales of rate column i over the accounts from Bas to Haut; for purchases (Bas "6") only the
// accounts whose return line is that of intra-community acquisitions (or of self-assessed purchases).
Currency TotalColonneOG(int N, int I, bool AutoLiquide, const std::string& Haut, const std::string& Bas, TDetail* Detail) {
  Currency total;
  const KELValSQL& v = KELValSQLJet::Instance();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      DataModuleBDDCommun().DatabaseTEMP(),
      Format("SELECT * FROM TMP_TVA_COL_DEB WHERE (CPT_CODE >= %s) AND (CPT_CODE <= %s)", v.Texte(Bas), v.Texte(Haut)));
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string compte = Trim(q->FieldByName("CPT_CODE").AsString());
    // The lower bound also acts as a switch: exactly "6" turns on the filter by return line. For
    // any other bound AutoLiquide has no effect.
    if (Bas == "6") {
      std::unique_ptr<TKELQuery> c =
          KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_CA3, CPT_CA12 FROM COMPTE WHERE CPT_CODE = " + v.Texte(compte));
      c->First();
      // An account missing from the chart cannot be classified, so the run stops with an error
      // rather than leave its amount out unnoticed. Cells written before that point are not
      // restored here.
      if (c->Eof()) throw EGestion(Format("Rapprochement TVA : compte \"%s\" non trouvé !", compte));
      const auto champ = [&](int F) { return c->Fields()[static_cast<size_t>(F)]->IsNull() ? std::string() : Trim(c->Fields()[static_cast<size_t>(F)]->AsString()); };
      bool garde;
      if (TypeTVADossier() == TTypeTVA::ttvaCA3) garde = champ(0) == (AutoLiquide ? "2A" : "03");
      else if (PlanReferenceDossier() == "AGR") garde = champ(1) == (AutoLiquide ? "9C" : "13");
      else garde = champ(1) == (AutoLiquide ? "AC" : "14");
      if (!garde) continue;
    }
    const TField& f = q->FieldByName("TAUX" + std::to_string(I));
    const Currency m = f.IsNull() ? Currency() : Currency::DepuisDouble(f.AsFloat());
    total += m;
    // Zero amounts are not passed on, so an account with nothing in these columns gets no line in
    // the file.
    if (Detail != nullptr && m != Currency()) Detail->Ajouter(compte, N, m);
  }
  return total;
}

// The amount of column i of the first row of the line in a block, without its sign.
Currency MontantLigne(const TRapprochementTVACollectee& R, int I, const std::string& Code, TBlocRapprochementTVA Bloc) {
  for (const TLigneRapprochementTVA& l : R.Lignes(Bloc))
    if (l.Assistant == Code && l.ColDed == "C") return l.Montants[I] < Currency() ? -l.Montants[I] : l.Montants[I];
  return Currency();
}

}  // namespace

bool ExisteParametrageOGTVA() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT Count(TVA_COL_OGBIC03) As NbEnreg FROM TVA WHERE (TVA_COL_OGBIC03 <> \"\")");
  q->First();
  return !q->Eof() && q->Fields()[0]->AsInteger() > 0;
}

std::string FichierDetailOGTVA(const std::string& Suffixe) {
  const std::string plan = PlanReferenceDossier();
  // The form name follows the chart of accounts. For "AGR" and the suffix "_DET1-1", the file name
  // starts with "OGBA03_DET1-1_" and ends with the form year.
  const std::string formulaire = plan == "BNC" || plan == "BNA" || plan == "NOT" ? "OGBNC05" : plan == "AGR" ? "OGBA03" : "OGBIC03";
  return RepDossierCompta() + "/" + formulaire + Suffixe + "_" + std::to_string(MillesimeEtats("2050-1")) + ".det";
}

std::array<std::vector<int>, 8> ColonnesOGTVA(const TRapprochementTVACollectee& Rapprochement) {
  return Colonnes(LireParametrage(), Rapprochement);
}

// R must be loaded and calculated beforehand, because its rows, declared amounts and balances are
// read as they stand.
void GenererTableauOGTVA(const TRapprochementTVACollectee& R) {
  const TParametrageOG p = LireParametrage();
  const std::array<std::vector<int>, NbOG> colonnes = Colonnes(p, R);
  EcrireExtraComptable("OG91Q3", R.Encaissement() ? "2 - Encaissements" : "1 - Débits", false, false, Currency());
  for (const char* t : TitresTaux) Reinitialiser(t);
  // A rate cell can show one rate only: with two distinct rates in the column, or none, it stays
  // at 0.
  for (int n = 0; n < 7; ++n)
    if (p.Taux[static_cast<size_t>(n)].size() == 1) Ajouter(TitresTaux[n], StrToCurr(p.Taux[static_cast<size_t>(n)].front()));

  using TContribution = std::function<Currency(int N, int I, TDetail* Detail)>;
  // A line writes its first Colonnes OG columns only: the others keep what they hold.
  const auto ligne = [&](const std::string& Ligne, const TContribution& Contribution, const char* Suffixe = nullptr,
                         const char* Titre = nullptr, int Colonnes = NbOG) {
    // All the cells of the line are reset before any contribution is added, as the loop below may
    // call Ajouter several times on the same cell.
    for (int n = 0; n < Colonnes; ++n) Reinitialiser(CodeCellule(Ligne, n));
    std::unique_ptr<TDetail> detail = Suffixe != nullptr ? std::make_unique<TDetail>(Suffixe, Titre) : nullptr;
    for (int n = 0; n < Colonnes; ++n)
      for (int i : colonnes[static_cast<size_t>(n)]) Ajouter(CodeCellule(Ligne, n), Contribution(n, i, detail.get()));
    if (detail) detail->Ecrire();
  };
  const auto ventes = [&](bool Auto, const char* Haut, const char* Bas) {
    // Captured by copy because the returned function is called after ventes has ended.
    return [=](int N, int I, TDetail* D) { return TotalColonneOG(N, I, Auto, Haut, Bas, D); };
  };
  const auto correction = [&](std::initializer_list<const char*> Codes, TBlocRapprochementTVA Bloc) {
    // Copying Codes copies only a view of a temporary array, which lasts until the end of the full
    // expression. The result must therefore be used inside the same ligne call and not stored in a
    // variable.
    return [=, &R](int, int I, TDetail*) {
      Currency m;
      // Each amount loses its sign before it is added: -30 on one code and 20 on another give 50.
      for (const char* c : Codes) m += MontantLigne(R, I, c, Bloc);
      return m;
    };
  };
  using B = TBlocRapprochementTVA;
  // The upper bound padded with "z" takes in every account that begins with 70, whatever its
  // length, since accounts compare as text.
  ligne("02", ventes(false, "70zzzzzzzzzz", "70"), "_DET1-1", "Détail des comptes 70");
  ligne("04", ventes(false, "79zzzzzzzzzz", "71"), "_DET2-1", "Détail Autres Produits");
  ligne("28", ventes(false, "6zzzzzzzzzzz", "6"), "_DET10-1", "Acquisitions intracommunautaires");
  ligne("32", ventes(true, "6zzzzzzzzzzz", "6"), "_DET11-1", "Achats auto-liquidés");
  // From here to line "18", each amount at the start of the exercise has its end counterpart seven
  // lines further: "05" with "12", "11" with "18".
  ligne("05", correction({"RFAE"}, B::brDebut));
  ligne("12", correction({"RFAE"}, B::brFin));
  ligne("06", correction({"RAAE"}, B::brDebut));
  ligne("13", correction({"RAAE"}, B::brFin));
  ligne("07", correction({"RPCA"}, B::brDebut));
  ligne("14", correction({"RPCA"}, B::brFin));
  ligne("08", correction({"#A", "RCDO"}, B::brDebut));
  ligne("15", correction({"#A", "RCDO"}, B::brFin));
  ligne("09", correction({"#B"}, B::brDebut));
  ligne("16", correction({"#B"}, B::brFin));
  ligne("10", correction({"#C"}, B::brDebut));
  ligne("17", correction({"#C"}, B::brFin));
  const char* dus = R.Encaissement() ? "#E" : "#D";
  ligne("11", correction({dus}, B::brDebut));
  ligne("18", correction({dus}, B::brFin));
  ligne("19", correction({"RCDO"}, B::brDivers));
  // Without VAT on receipts this line is not even reset, so its cells keep what they hold. With
  // it, the eighth OG column is left alone.
  if (R.Encaissement()) ligne("26", [&](int, int I, TDetail*) { return R.SoldeTVA[I]; }, nullptr, nullptr, 7);
  // These cells have their own code pattern, such as "OGBIC03_6_04", which ligne cannot build; the
  // same reset, then add, is therefore repeated here.
  for (const auto& [l, bloc] : {std::pair{"6", B::brDebut}, {"14", B::brFin}}) {
    for (int n = 0; n < NbOG; ++n) Reinitialiser(CodeFactureARecevoir(l, n));
    for (int n = 0; n < NbOG; ++n)
      for (int i : colonnes[static_cast<size_t>(n)]) Ajouter(CodeFactureARecevoir(l, n), MontantLigne(R, i, "RFAR", bloc));
  }
  ligne("22", [&](int, int I, TDetail*) { return R.Declare[I]; });
}

}  // namespace kel
