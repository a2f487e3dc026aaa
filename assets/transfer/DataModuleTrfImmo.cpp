// The accounts and work-table lines of the fixed-asset transfer (see DataModuleTrfImmo.h).
#include "assets/transfer/DataModuleTrfImmo.h"

#include <algorithm>
#include <map>
#include <cmath>

#include "assets/database/DataModuleBDDImmo.h"
#include "assets/engine/CalculImmo.h"
#include "assets/engine/TauxAmortissement.h"
#include "assets/engine/U_UtilsImmo.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

// Walks the fixed assets in account order and turns each one into debit and credit rows of the
// work table, plus amounts for the statistics rows. Traiter drives the pass: it reads the
// settings, rebuilds the table, computes each retained asset, has TrtComptes resolve its accounts,
// then calls ChargementTmp to write its rows through EnregTrf. Much of the data travels in members
// rather than arguments: the totals, the asset's own codes and the structure accounts must be set
// before ChargementTmp runs. The totals are added to with +=, so Remettre has to clear them
// between two assets. LongueurCpts gives accounts their final form, working from the length cached
// by LireParametres.
constexpr const char* AliasTemp = "DB_TEMP";

// Zero counts as positive here. Applying it twice with the same S gives the amount back: -1 and
// 250 give -250, then 250 again.
Currency Signe(int S, Currency C) { return S < 0 ? -C : C; }
Currency Arrondi(Currency C) { return KELFormater::ArrondiMonnetaire(C); }
Currency Abs(Currency C) { return C < Currency() ? -C : C; }
// The count is tested first because a plan may hold no amounts; the result is then zero.
Currency Premiere(const TEnregImmo& R) { return R.Dotation.Count() > 0 ? R.Dotation.LMontants(0) : Currency(); }

// The account with "8" put as its second character (2154 gives 28154).
std::string CompteAmortissement(const std::string& Compte) {
  if (Compte.empty()) return "8";
  return Compte.substr(0, 1) + "8" + Compte.substr(1);
}

}  // namespace

// Snapshot of the settings row, refilled by LireParametres. Lookups return references into the map
// or to one shared empty string, so a name that was not loaded reads as empty and inserts nothing.
// References taken before a reload must not be used after it, since the reload clears the map.
struct TDataModuleTrfImmo::TParametres {
  std::map<std::string, std::string> Valeurs;
  bool Ventilation = false, VentTotale = false, ParRegroupement = false;
  int Lg = -1;
  const std::string& operator[](const std::string& Champ) const {
    static const std::string vide;
    auto i = Valeurs.find(Champ);
    return i == Valeurs.end() ? vide : i->second;
  }
};

TDataModuleTrfImmo::TDataModuleTrfImmo() : FParams(std::make_unique<TParametres>()) {}
// Defined here because the header only forward-declares the types held by its unique_ptr members,
// and destroying them needs the complete types.
TDataModuleTrfImmo::~TDataModuleTrfImmo() = default;

void TDataModuleTrfImmo::CreationTMP() {
  // The drop comes first so that the CREATE TABLE below starts from a free name. TEST is a counter
  // and the only primary key, so several rows may share an account and its analytic codes. Traiter
  // opens the table on the index CLE_TRF, whose name must stay the same in both places.
  KELBdd::DetruireTableTemp(AliasTemp, "TMP_TRANSFERT");
  for (const char* r :
       {"CREATE TABLE TMP_TRANSFERT (TEST COUNTER, NUM_PCI TEXT (18), NUM_CPT TEXT (32),INTITULE TEXT (30), DEBIT "
        "DOUBLE, CREDIT DOUBLE, TYPE TEXT(1), DECOMP BIT, CR_CODE TEXT (16), SEC_N1 TEXT (20), SEC_N2 TEXT (20), "
        "SEC_N3 TEXT (20), AVOIR BIT)",
        "CREATE INDEX PrimaryKey ON TMP_TRANSFERT (TEST) WITH PRIMARY",
        "CREATE INDEX SecondKey ON TMP_TRANSFERT (NUM_CPT)",
        "CREATE INDEX CLE_TRF ON TMP_TRANSFERT (NUM_CPT, CR_CODE, SEC_N1, SEC_N2, SEC_N3)",
        "CREATE INDEX COMPTES ON TMP_TRANSFERT (NUM_PCI, NUM_CPT, INTITULE)"})
    KELBdd::ExecuterSQL(AliasTemp, r);
  DataModuleBDDCommun().RafraichirDBTemp();
}

// Runs at the start of the pass and again for each asset through TrtComptes, so the settings in
// use are those of the latest read. When the settings table is empty, each name is loaded as an
// empty string.
void TDataModuleTrfImmo::LireParametres() {
  TKELTable& p = *DataModuleBDDImmo().TablePARAMS();
  if (!p.Active()) p.Open();
  KELBdd::RafraichirTables({&p});
  p.First();
  FParams->Valeurs.clear();
  for (const char* c : {"PA_VENTIL_OD", "PA_CPT_VENTIL", "PA_MR", "PA_DD", "PA_DI", "PA_CI", "PA_DEPI",
                        "PA_DEPI_DOT", "PA_DEPI_REP", "PA_DEPFPART", "PA_DEPFAUTRES", "PA_DF", "PA_CF",
                        "PA_DEPF_DOT", "PA_DEPF_REP", "PA_DC", "PA_CC", "PA_DEPC", "PA_DEPC_DOT", "PA_DEPC_REP",
                        "PA_RAN_DEB", "PA_RAN_CRE", "PA_AD", "PA_DR"})
    FParams->Valeurs[c] = p.Eof() ? std::string() : p.FieldByName(c).AsString();
  const std::string ventil = (*FParams)["PA_VENTIL_OD"];
  // "A" alone turns the analytic split off. "R" takes the code from the asset's grouping, and
  // other values take it from its section.
  FParams->Ventilation = ventil != "A";
  FParams->VentTotale = FParams->Ventilation && (*FParams)["PA_CPT_VENTIL"] == "T";
  FParams->ParRegroupement = ventil == "R";
  FParams->Lg = LongueurCompteDossier();
}

// Works in three steps: fix the length, replace trailing zeros by the analytic code, then check
// the total size. With Lg 8 and code "12", account 615 becomes 61500000, loses its five zeros,
// gets three back and ends as 61500012. An empty account comes out as Lg zeros, so emptiness must
// be tested on the raw field, not on the result.
std::string TDataModuleTrfImmo::LongueurCpts(const std::string& NumCpt, const std::string& Regroup,
                                             const std::string& Section, int Lg, bool Ventilation, bool VentTotale) {
  std::string c = NumCpt;
  if (Lg < 0) {
    if (c.size() > 12) c.resize(12);
  } else {
    if (c.size() < static_cast<size_t>(Lg)) c.append(static_cast<size_t>(Lg) - c.size(), '0');
    c.resize(static_cast<size_t>(Lg));
  }
  if (Ventilation && (VentTotale || (!c.empty() && (c[0] == '6' || c[0] == '7')))) {
    // Only one code is measured although both are appended below, so callers must pass at most one
    // non-empty code; TrtComptes does this by filling either FRegroup or FSection.
    const int l = static_cast<int>(!Regroup.empty() ? Regroup.size() : Section.size());
    int n = 0;
    while (!c.empty() && c.back() == '0') {
      c.pop_back();
      ++n;
    }
    // When the code is as long as the removed zeros or longer, no zero goes back and the account
    // may outgrow Lg: 6150 with "ABC" gives 615ABC, six characters for a length of four.
    if (n - l >= 1) c.append(static_cast<size_t>(n - l), '0');
    c += Regroup + Section;
  }
  if (c.size() < 14) return c;
  TListeErreurs& liste = FErreurs.Liste();
  if (liste.EstVide()) {
    liste.Ajouter("***** LISTE DES COMPTES EN ERREUR *****");
    liste.Ajouter("");
  }
  const std::string message = Format("Compte : %s, %s: %s: Impossible de recomposer le compte (trop long)", NumCpt,
                                     std::string(!Regroup.empty() ? "Regroupement" : "Section"), Regroup + Section);
  // The same account is recomposed for many assets, so the exact message is searched for before it
  // is added.
  if (std::find(liste.Lignes().begin(), liste.Lignes().end(), message) == liste.Lignes().end()) liste.Ajouter(message);
  return NumCpt;
}

// The order sets the precedence: defaults from the settings by the first two characters of the
// asset account, then the accounts derived from it, then the asset's own overrides, and last the
// recomposition. It also leaves FRegroup and FSection filled, which ChargementTmp needs for its
// derogatory accounts.
TComptesTrf TDataModuleTrfImmo::TrtComptes(TKELTable& Immo) {
  LireParametres();
  const TParametres& p = *FParams;
  TComptesTrf c;
  FRegroup.clear();
  FSection.clear();
  // Both codes were cleared just above, so the one that is not chosen stays empty and nothing is
  // left from the previous asset.
  if (p.Ventilation) (p.ParRegroupement ? FRegroup : FSection) = Immo.FieldByName(p.ParRegroupement ? "IM_REG" : "IM_SEC").AsString();
  const std::string npci = Immo.FieldByName("IM_NPCI").AsString();
  c.MiseAuRebut = p["PA_MR"];
  c.Immobilisation = npci;
  c.Derogatoire = p["PA_DD"];
  const std::string prefixe = npci.substr(0, 2);
  if (prefixe == "20") {
    c.Dotation = p["PA_DI"];
    c.Sorties = p["PA_CI"];
    c.Depreciation = p["PA_DEPI"];
    c.Deprec_Dot = p["PA_DEPI_DOT"];
    c.Deprec_Rep = p["PA_DEPI_REP"];
  } else if (prefixe == "26" || prefixe == "27") {
    c.Depreciation = p[prefixe == "26" ? "PA_DEPFPART" : "PA_DEPFAUTRES"];
    c.Dotation = p["PA_DF"];
    c.Sorties = p["PA_CF"];
    c.Deprec_Dot = p["PA_DEPF_DOT"];
    c.Deprec_Rep = p["PA_DEPF_REP"];
  } else {
    c.Dotation = p["PA_DC"];
    c.Sorties = p["PA_CC"];
    c.Depreciation = p["PA_DEPC"];
    c.Deprec_Dot = p["PA_DEPC_DOT"];
    c.Deprec_Rep = p["PA_DEPC_REP"];
  }
  c.RANDeb = p["PA_RAN_DEB"];
  c.RANCre = p["PA_RAN_CRE"];
  // Derived from the raw number, before any padding. At length 8, 2154 gives 28154 and then
  // 28154000, whereas padding first would give the nine characters 281540000.
  c.Amortissement = CompteAmortissement(npci);
  const std::string vir = Immo.FieldByName("IM_CPT_VIR").AsString();
  if (!vir.empty()) {
    c.CptOrigine = vir;
    c.Virement = CompteAmortissement(vir);
  }
  // An override replaces its default only when it is filled in. This runs before the
  // recomposition, so overrides are brought to length and given the analytic code like the
  // defaults.
  for (const auto& [champ, cible] : {std::pair{"IM_NPCA", &c.Amortissement}, {"IM_NPCD", &c.Dotation},
                                     {"IM_NPCC", &c.Sorties}, {"IM_NPCDEP", &c.Depreciation}}) {
    const std::string v = Immo.FieldByName(champ).AsString();
    if (!v.empty()) *cible = v;
  }
  for (std::string* compte : {&c.Immobilisation, &c.Amortissement, &c.Dotation, &c.Sorties, &c.Derogatoire,
                              &c.Virement, &c.Depreciation, &c.Deprec_Dot, &c.Deprec_Rep, &c.Deprec_Fi_Part,
                              &c.Deprec_Fi_Aut, &c.Deprec_Fi_Dot, &c.Deprec_Fi_Rep, &c.RANDeb, &c.RANCre,
                              &c.CptOrigine, &c.MiseAuRebut, &SauveCompte})
    *compte = LongueurCpts(*compte, FRegroup, FSection, p.Lg, p.Ventilation, p.VentTotale);
  return c;
}

// Moves the cursor of the shared asset table, so a caller must not count on that table's current
// row afterwards. The length comes from the last LireParametres; before a first read it is -1 and
// only the cut to 12 applies. An unknown number is recomposed from an empty account.
std::string TDataModuleTrfImmo::CompteStructure(const std::string& Structure) {
  TKELTable& t = *DataModuleBDDImmo().TableIMMOBILISATIONS();
  if (!t.Active()) t.Open();
  const std::string npci = t.FindKey({Variant(Structure)}) ? t.FieldByName("IM_NPCI").AsString() : std::string();
  return LongueurCpts(npci, "", "", FParams->Lg, false, false);
}

std::string TDataModuleTrfImmo::CompteAmortStructure(const std::string& Structure) {
  TKELTable& t = *DataModuleBDDImmo().TableIMMOBILISATIONS();
  if (!t.Active()) t.Open();
  if (!t.FindKey({Variant(Structure)})) return std::string();
  const std::string npca = t.FieldByName("IM_NPCA").AsString();
  if (!Trim(npca).empty()) return npca;
  return LongueurCpts(CompteAmortissement(t.FieldByName("IM_NPCI").AsString()), "", "", FParams->Lg, false, false);
}

std::string TDataModuleTrfImmo::CompteDeprecStructure(const std::string& Structure) {
  std::string compte = (*FParams)["PA_DEPC"];
  TKELTable& t = *DataModuleBDDImmo().TableIMMOBILISATIONS();
  if (!t.Active()) t.Open();
  if (t.FindKey({Variant(Structure)}) && !Trim(t.FieldByName("IM_NPCDEP").AsString()).empty())
    compte = t.FieldByName("IM_NPCDEP").AsString();
  return LongueurCpts(compte, "", "", FParams->Lg, false, false);
}

void TDataModuleTrfImmo::Remettre() {
  TotValSortieBase = TotalDotDerog = TotalDerogReprise = TotalDerogDotation = TotalDotSortie = TotalRebut =
      PartSortie = Currency();
}

void TDataModuleTrfImmo::Traiter(TDateTime DateArret, bool GenererDecomposition, TAttente* Attente) {
  // Drops the time of day, so an asset dated on the stop day is included whatever the hour given.
  DateEcr = std::floor(DateArret);
  FGenererDecomposition = GenererDecomposition;
  FErreurs.Liste().Vider();
  SauveCompte.clear();
  NomFichier2035B.clear();
  Fichier2035B = TFichierDetail();
  LireParametres();
  // The table kept open from an earlier run is released before CreationTMP drops it.
  FTmp.reset();
  CreationTMP();
  FTmp = KELBdd::CreerTable(AliasTemp, "TMP_TRANSFERT", "CLE_TRF", true, mcPartiel);
  Remettre();
  // A table of its own, because the structure lookups reposition the module's one. The order by
  // account is what makes the change-of-account test in the loop work.
  std::unique_ptr<TKELTable> immo = KELBdd::CreerTable("DB_D_IMMO", "IMMOBILISATIONS", "NPCI_NUM", true, mcPartiel);
  std::string comptePrecedent;
  bool premier = true;
  for (immo->First(); !immo->Eof(); immo->Next()) {
    TKELTable& t = *immo;
    // The "STN" total turns positive at each change of asset account.
    const std::string compte = t.FieldByName("IM_NPCI").AsString();
    // Done before the filters below, so a change of account is noticed even when the asset that
    // brings it is then skipped.
    if (!premier && compte != comptePrecedent) ModifStatSTN();
    premier = false;
    comptePrecedent = compte;
    // Projected assets are no part of the accounts.
    if (t.FieldByName("IM_PREV").AsBoolean()) continue;
    const bool avecDate = !t.FieldByName("IM_ECO_DATE").IsNull() && t.FieldByName("IM_ECO_DATE").AsDateTime() > 0;
    const std::string modeEco = t.FieldByName("IM_ECO_MODE").AsString();
    // Assets in mode "N" pass without any date test; the others need an economic date and an entry
    // date no later than the stop day.
    if (!((avecDate && std::floor(t.FieldByName("IM_DATE").AsDateTime()) <= DateEcr) || modeEco == "N")) continue;
    const std::string num = t.FieldByName("IM_NUM").AsString();
    TCalculImmo calcul(num, DateEcr, MonnaieDossier(), false, t.FieldByName("IM_CODEAMOR").AsBoolean() ? 2 : 1, true,
                       false, false, 40);
    calcul.SetDataSet(&t);
    calcul.Executer();
    const TEnregImmo& eco = calcul.ImmoEco();
    const TEnregImmo& fis = calcul.ImmoFiscal();
    Mt30Pct = MtLin = MtDeg = MtManu = Currency();
    if (Attente) Attente->SetTexte("Traitement de l'immobilisation : " + num);
    ComptesTrf = TrtComptes(t);
    CptSauvegarde = ComptesTrf.Immobilisation;
    FNpci = ComptesTrf.Immobilisation;
    FCptVir = t.FieldByName("IM_CPT_VIR").AsString();
    FEcoAmpra = t.FieldByName("IM_ECO_AMPRA").AsCurrency();
    // The register keeps a structure's own number as its structure: its accounts are then its own.
    const std::string structure = t.FieldByName("IM_STRUCT").AsString();
    CptStruct = CompteStructure(structure);
    CptAmortStruct = CompteAmortStructure(structure);
    CptDeprecStruct = CompteDeprecStructure(structure);
    // The structure lookups moved the module's table; the run reads its own.
    const int s = t.FieldByName("IM_NEG").AsBoolean() ? -1 : 1;
    Currency dotEco = Premiere(eco);
    const Currency dotFis = Premiere(fis);
    if (t.FieldByName("IM_FIS_MODE").AsString() == "D" &&
        NombreExercicesEcoules(false, DebutExercice(), t.FieldByName("IM_FIS_DATE").AsDateTime()) == 0 &&
        t.FieldByName("IM_30PCTS").AsBoolean())
      Mt30Pct = Majoration30Pct(dotFis);
    // Scrapping is not separated out in mode "M": the year's amount then stays whole in dotEco.
    const Currency mtMAR = modeEco == "M" ? Currency() : eco.MtMAR;
    ValeurImmo = eco.Valeur;
    // Takes the scrapped part out of the allowance and caps the rest at what is left to
    // depreciate. With an allowance of 1000, scrapping of 400, a base of 5000 and 4500 already
    // depreciated, the result is min(600, 500) = 500.
    if (mtMAR != Currency()) dotEco = std::min(dotEco - mtMAR, Signe(s, eco.BaseOrigine) - Signe(s, eco.AmpraGlobal));
    Currency d;
    // Identical economic and fiscal plans have no derogatory difference, so the block below is
    // skipped and d stays zero.
    const bool memesPlans = !t.FieldByName("IM_30PCTS").AsBoolean() &&
                            t.FieldByName("IM_FIS_MODE").AsString() == modeEco &&
                            t.FieldByName("IM_FIS_TAUX").AsString() == t.FieldByName("IM_ECO_TAUX").AsString() &&
                            t.FieldByName("IM_FIS_DUR").AsString() == t.FieldByName("IM_ECO_DUR").AsString() &&
                            t.FieldByName("IM_FIS_BASE").AsString() == t.FieldByName("IM_ECO_BASE").AsString() &&
                            dotFis == dotEco;
    if (!memesPlans) {
      // The gap between the fiscal allowance and the full economic one, scrapping included. A
      // fiscal 1500 against an economic 1000 gives 500, an allowance; 700 against 1000 gives -300,
      // a reversal. A negative asset turns this reading round.
      d = t.FieldByName("IM_MTDOT_FIS").AsCurrency() != Currency() ? Currency() : dotFis - (dotEco + mtMAR);
      const bool dotation = (d >= Currency()) != fis.Negative;
      (dotation ? TotalDerogDotation : TotalDerogReprise) = d;
    }
    Currency fisPart;
    const bool resteQte = eco.Qte - eco.TotQteSortie > 0;
    if (resteQte) {
      PartSortie = eco.PartSortie;
      fisPart = fis.PartSortie;
    } else {
      // No quantity is left, so the whole allowance of the year belongs to the disposal, not just
      // a share.
      PartSortie = dotEco + mtMAR;
      fisPart = dotFis;
    }
    const int origine = t.FieldByName("IM_INTIT_ORIG_INT").AsInteger();
    // Assets of origin 3 and 7 write no account rows, but they still reach the statistics step
    // below.
    if (origine != 3 && origine != 7) {
      TotalDotDerog += d;
      const char mode = eco.Mode.empty() ? ' ' : eco.Mode[0];
      if (mode == 'D') MtDeg = dotEco;
      if (mode == 'L') MtLin = dotEco;
      if (mode == 'M') MtManu = dotEco;
      // The scrapped part is added back here because ChargementTmp takes TotalRebut off again: 500
      // + 400 goes in and 500 is posted as allowance.
      const Currency valDotation = MtLin + MtDeg + MtManu + mtMAR;
      TotalRebut += mtMAR;
      Currency valSortieBase;
      if (ExisteCessionPeriode(num, DebutExercice(), DateEcr)) {
        TotValSortieBase += Signe(s, eco.TotValSortie);
        valSortieBase = TotValSortieBase;
        if (resteQte && modeEco == "M") PartSortie = dotEco;
        // Capped at the value disposed of, so for a positive asset the net book value computed in
        // ChargementTmp cannot fall below zero.
        TotalDotSortie = std::min(TotalDotSortie + PartSortie + eco.PartAmpraDebEx, TotValSortieBase);
        if (resteQte && t.FieldByName("IM_FIS_MODE").AsString() == "M") fisPart = dotFis;
      }
      VNCImmo = t.FieldByName("IM_ECO_BASE").AsCurrency() - t.FieldByName("IM_ECO_AMPRA").AsCurrency();
      TauxImmo = t.FieldByName("IM_ECO_TAUX").AsCurrency();
      // The extra depreciation that the fiscal plan holds over the economic one for the part
      // disposed of. ChargementTmp uses it only when there is a disposal value.
      MtRepSurSortie = fisPart + fis.PartAmpraDebEx - (PartSortie + eco.PartAmpraDebEx);
      ChargementTmp(ComptesTrf, eco, valDotation, valSortieBase, Arrondi(TotalDotSortie), eco.ValeurActuelle,
                    MtRepSurSortie, s);
    }
    _InitComptesStats(t, origine == 3, t.FieldByName("IM_VEH_PART").AsBoolean(), dotEco, FEcoAmpra);
    PartSortie = Currency();
    for (int i = 0; i < FListeECGen.Count(); ++i) {
      const TEnregEC e = FListeECGen.LireEnreg(i);
      // Zero amounts are left out, except for the two codes named here, whose rows are wanted even
      // at zero.
      if (!e.Libelle.empty() && (e.Montant != Currency() || e.Libelle == "SWE_IGEC_CB" || e.Libelle == "SWF_IGEC_CB"))
        EnregStatTrf(e.Libelle, e.Montant, s);
    }
    // Clears the totals for the next asset. The early exits above can skip this because they
    // happen before anything is added up.
    Remettre();
  }
  // The loop acts only on a change of account, so the last account is handled here; an empty
  // register has none.
  if (!premier) ModifStatSTN();
  // The vehicle detail file is written whole once the pass is over, so that a failed pass keeps the earlier one.
  if (!NomFichier2035B.empty()) EcrireFichierDetail(NomFichier2035B, Fichier2035B);
}

// Reads FNpci from the member, so it must already be that of the current asset. The longest label
// built by ChargementTmp has 29 characters, and the INTITULE column holds 30.
void TDataModuleTrfImmo::EnregTrf(const std::string& NumCpt, const std::string& Intit, const std::string& TypeEcr,
                                  const std::string& CrCode, const std::string& Section1, const std::string& Section2,
                                  const std::string& Section3, Currency Deb, Currency Cre, bool Avoir) {
  // A negative asset's allowance and disposal are its credit note: their sides are exchanged.
  if (Avoir && (Intit == "Trf immob. Sortie" || Intit == "Trf immob. Dotation")) std::swap(Deb, Cre);
  TKELTable& t = *FTmp;
  KELBdd::AjouterEnreg(t);
  t.FieldByName("NUM_PCI").SetAsString(FNpci);
  t.FieldByName("NUM_CPT").SetAsString(NumCpt);
  t.FieldByName("INTITULE").SetAsString(Intit);
  t.FieldByName("DEBIT").SetAsFloat(Deb.EnDouble());
  t.FieldByName("CREDIT").SetAsFloat(Cre.EnDouble());
  t.FieldByName("TYPE").SetAsString(TypeEcr);
  t.FieldByName("CR_CODE").SetAsString(CrCode);
  t.FieldByName("SEC_N1").SetAsString(Section1);
  t.FieldByName("SEC_N2").SetAsString(Section2);
  t.FieldByName("SEC_N3").SetAsString(Section3);
  t.FieldByName("AVOIR").SetAsBoolean(Avoir);
  KELBdd::ValiderOuAnnulerEnreg(t);
}

void TDataModuleTrfImmo::ChargementTmp(const TComptesTrf& Comptes, const TEnregImmo& R, Currency ValDotation,
                                       Currency ValSortieBase, Currency ValDotationSortie, Currency ValActu,
                                       Currency ValDerogGlobal, int S) {
  // A working copy, because the derogatory account is replaced further down according to the sign
  // of the difference.
  TComptesTrf c = Comptes;
  const bool avoir = S == -1;
  const TParametres& p = *FParams;
  // Gives each row the asset's analytic codes and its credit-note flag, so the calls below state
  // only account, label, type and amount.
  auto ligne = [&](const std::string& Compte, const char* Intit, const char* Type, Currency Deb, Currency Cre) {
    EnregTrf(Compte, Intit, Type, R.CrCode, R.Section1, R.Section2, R.Section3, Deb, Cre, avoir);
  };
  auto D = [&](const std::string& Compte, const char* Intit, const char* Type, Currency M) {
    ligne(Compte, Intit, Type, M, Currency());
  };
  auto C = [&](const std::string& Compte, const char* Intit, const char* Type, Currency M) {
    ligne(Compte, Intit, Type, Currency(), M);
  };
  ValDotationSortie = Signe(S, ValDotationSortie);

  if (TotValSortieBase != Currency() && ValDerogGlobal != Currency()) {
    const std::string ad = LongueurCpts(p["PA_AD"], "", "", p.Lg, p.Ventilation, p.VentTotale);
    const std::string dr = LongueurCpts(p["PA_DR"], "", "", p.Lg, p.Ventilation, p.VentTotale);
    C(dr, "Reprise Dérog. sur sortie", "Y", ValDerogGlobal);
    if (PlanReferenceDossier() != "AGR") EnregStatTrf("STN", -ValDerogGlobal, S);
    D(ad, "Reprise Dérog. sur sortie", "Y", ValDerogGlobal);
  }
  // What the depreciation does not cover of the value disposed of: 10000 less 6000 leaves 4000 for
  // the disposal account.
  const Currency vncSortie = ValSortieBase - ValDotationSortie;
  // The impairment has its own pair of rows, so it is removed from the allowance to avoid counting
  // it twice.
  ValDotation -= R.Depreciation;
  if (TotalRebut != Currency()) ValDotation -= TotalRebut;

  if (ValActu != Currency() && R.QteRestante > 0) {
    const Currency pd = R.Depreciation;
    C(c.Depreciation, "Trf immob. Dépréc.", "D", pd);
    // The sign of the amount picks the account while the sides stay the same: an impairment of
    // -200 is written as -200 on both sides, against the reversal account.
    D(pd > Currency() ? c.Deprec_Dot : c.Deprec_Rep, "Trf immob. Dépréc.", "D", pd);
  }

  if (DateComprise(DebutExercice(), FinExercice(), R.DecompDate)) {
    const std::string l = R.ImmoStructure ? "Chang. méthode " : "Décomposition ";
    const Currency a = Arrondi(R.DecompBaseOrig - R.Base);
    if (a != Currency() && CptSauvegarde == CptStruct && FGenererDecomposition) {
      // The three debits cancel out and only show the detail of the split. An original base of
      // 100000 with a component of 70000 gives 70000, 30000 and -100000, all on the one account,
      // since the test above requires the two to be equal.
      D(CptSauvegarde, "Décomposition ", "Y", R.BaseOrigine);
      D(CptStruct, "Décomposition ", "Y", R.DecompBaseOrig - R.BaseOrigine);
      D(CptStruct, "Décomposition ", "Y", -R.DecompBaseOrig);
    }
    if (R.DecompMethode == "R") {
      const Currency m = S > 0 ? Arrondi(R.DecompAmpraOrig - R.Ampra)
                               : Signe(S, Arrondi(Signe(S, R.DecompAmpraOrig) + Signe(S, R.Ampra)));
      const std::string amt = l + "(Amt.)";
      if (m != Currency()) {
        if (m < Currency())
          D(c.RANDeb, amt.c_str(), "X", m);
        else
          C(c.RANCre, amt.c_str(), "X", m);
        // With a shared account the net difference is enough. With two accounts the old total is
        // cleared and the new one set up: 40000 debited and 30000 credited, the 10000 between them
        // being the amount carried to the opening balance.
        if (CptAmortStruct == c.Amortissement) {
          if (m < Currency())
            C(CptAmortStruct, amt.c_str(), "X", m);
          else
            D(CptAmortStruct, amt.c_str(), "X", m);
        } else {
          D(CptAmortStruct, amt.c_str(), "X", R.DecompAmpraOrig);
          C(c.Amortissement, amt.c_str(), "X", R.Ampra);
        }
      }
      const Currency n = R.DecompAmpraDeprecOrig - R.AmpraDeprec;
      const std::string dep = l + "(Amt. Dépréc.)";
      // A rise from 5000 to 8000 gives n = -3000: 3000 is debited to the opening balance and 3000
      // credited to the impairment account.
      if (n != Currency()) {
        if (n < Currency())
          D(c.RANDeb, dep.c_str(), "X", Abs(n));
        else
          C(c.RANCre, dep.c_str(), "X", n);
        if (CptDeprecStruct == c.Depreciation) {
          if (n < Currency())
            C(CptDeprecStruct, dep.c_str(), "X", Abs(n));
          else
            D(CptDeprecStruct, dep.c_str(), "X", n);
        } else {
          D(CptDeprecStruct, dep.c_str(), "X", R.DecompAmpraDeprecOrig);
          C(c.Depreciation, dep.c_str(), "X", R.AmpraDeprec);
        }
      }
    }
  }

  // Tests the raw field because the recomposed CptOrigine can be a row of zeros even when no
  // transfer account was entered.
  if (!FCptVir.empty()) {
    const Currency v = R.Valeur, a = R.Ampra;
    const char* vir = "Trf immob. Vir P. à P.";
    if (S > 0) {
      D(c.Immobilisation, vir, "V", v);
      C(c.CptOrigine, vir, "V", v);
      if (FEcoAmpra != Currency()) {
        C(c.Virement, vir, "V", -a);
        C(c.Amortissement, vir, "V", a);
      }
    } else {
      // A negative asset's amounts come signed from the run: the stored form, posted as it stands.
      C(c.Immobilisation, vir, "V", v);
      D(c.CptOrigine, vir, "V", -v);
      if (FEcoAmpra != Currency()) {
        C(c.Virement, vir, "V", a);
        D(c.Amortissement, vir, "V", -a);
      }
    }
  }

  const Currency t = TotalDotDerog;
  std::string cptAD;
  if (t != Currency()) {
    cptAD = LongueurCpts(p["PA_AD"], FRegroup, FSection, p.Lg, p.Ventilation, p.VentTotale);
    // For a positive asset, a difference below zero is a reversal and takes PA_DR; otherwise it
    // takes PA_DD. A negative asset swaps the two.
    const bool reprise = (S > 0 && t < Currency()) || (S <= 0 && t > Currency());
    c.Derogatoire = LongueurCpts(p[reprise ? "PA_DR" : "PA_DD"], FRegroup, FSection, p.Lg, p.Ventilation, p.VentTotale);
  }
  const char* derog = "Trf immob. Dérog.";
  // EnregTrf recognises this label and "Trf immob. Dotation" by their exact text to exchange the
  // sides of a negative asset, so a change of wording has to be made in both methods.
  const char* sortie = "Trf immob. Sortie";
  if (ValDotation != Currency() && R.Mode != "N") {
    D(c.Dotation, "Trf immob. Dotation", "C", ValDotation);
    C(c.Amortissement, "Trf immob. Dotation", "C", ValDotation);
    // Tested on the rounded amount, so scrapping that rounds to zero gets no rows of its own.
    if (Arrondi(TotalRebut) == Currency()) {
      if (ValDotationSortie != Currency()) {
        C(CptSauvegarde, sortie, "C", Signe(S, ValSortieBase));
        if (TotalDotSortie != Currency()) D(c.Amortissement, sortie, "C", Signe(S, Arrondi(ValDotationSortie)));
        if (vncSortie != Currency()) D(c.Sorties, sortie, "C", Signe(S, vncSortie));
      } else {
        D(CptSauvegarde, sortie, "C", Signe(S, ValSortieBase));
        C(c.Sorties, sortie, "C", Signe(S, ValSortieBase));
      }
    } else {
      if (S > 0) {
        D(c.MiseAuRebut, "Trf immob. rebut", "C", Signe(S, TotalRebut));
        C(c.Amortissement, "Trf immob. rebut", "C", Signe(S, TotalRebut));
      } else {
        C(c.MiseAuRebut, "Trf immob. rebut", "C", Signe(S, TotalRebut));
        D(c.Amortissement, "Trf immob. rebut", "C", Signe(S, TotalRebut));
      }
      if (ValDotationSortie != Currency()) {
        C(CptSauvegarde, sortie, "C", ValSortieBase);
        D(c.Amortissement, sortie, "C", ValDotationSortie);
        if (vncSortie != Currency()) D(c.Sorties, sortie, "C", vncSortie);
      }
    }
    if (t != Currency()) {
      const Currency moins = Signe(S, -t), plus = Signe(S, t);
      if (S > 0) {
        // For a positive asset, a difference of 500 debits the allowance account and credits
        // cptAD. A difference of -300 credits the reversal account and debits cptAD with 300, the
        // sign having been turned by moins.
        if (t < Currency()) {
          C(c.Derogatoire, derog, "C", moins);
          D(cptAD, derog, "C", moins);
        } else {
          D(c.Derogatoire, derog, "C", plus);
          C(cptAD, derog, "C", plus);
        }
      } else if (t < Currency()) {
        D(c.Derogatoire, derog, "C", moins);
        C(cptAD, derog, "C", moins);
      } else {
        C(c.Derogatoire, derog, "C", plus);
        D(cptAD, derog, "C", plus);
      }
    }
  } else {
    if (t != Currency()) {
      if (t < Currency()) {
        C(c.Derogatoire, derog, "C", Signe(S, -t));
        D(cptAD, derog, "C", Signe(S, -t));
      } else {
        D(c.Derogatoire, derog, "C", Signe(S, t));
        C(cptAD, derog, "C", Signe(S, t));
      }
    }
    // An asset without an allowance this year, or in mode "N", can still be disposed of. Testing
    // the disposal total keeps empty disposal rows out of the table for the others.
    if (TotValSortieBase != Currency()) {
      C(CptSauvegarde, sortie, "C", Signe(S, TotValSortieBase));
      if (ValDotationSortie != Currency()) D(c.Amortissement, sortie, "C", Signe(S, ValDotationSortie));
      if (vncSortie != Currency()) D(c.Sorties, sortie, "C", Signe(S, vncSortie));
    }
  }
}

// Hands over ownership: ORIGenRetour then returns null until a new result is stored.
std::unique_ptr<TORIGenRetour> TDataModuleTrfImmo::PrendreORIGenRetour() { return std::move(FORIGenRetour); }

}  // namespace kel
