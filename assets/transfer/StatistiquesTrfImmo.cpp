// The tax-statement statistics of the fixed-asset transfer (see DataModuleTrfImmo.h): the amount slots of each
// asset, the codes of its chart, regime and account, and their rows of type "S" in the work table.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "assets/engine/U_UtilsImmo.h"
#include "assets/transfer/DataModuleTrfImmo.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"

namespace kel {

namespace {

// Pads on the right with zeros to twelve characters, so that comparing strings orders accounts as
// their prefixes do: "2135" becomes "213500000000", which sorts just below "213599999999". A
// longer account comes back unchanged.
std::string CompteDouze(const std::string& Compte) {
  std::string c = Compte;
  if (c.size() < 12) c.append(12 - c.size(), '0');
  return c;
}

// Splits on ";" and keeps the empty fields, because a code's position is the slot of the amount it
// receives. "SLV;SPG;;;;;SLV1" gives seven entries, with SLV1 at index 6 and empty strings at
// indexes 2 to 5.
std::vector<std::string> CodesStatistiques(const char* CodesEc) {
  std::vector<std::string> v;
  std::string courant;
  for (const char* p = CodesEc; *p != '\0'; ++p) {
    if (*p == ';') {
      v.push_back(courant);
      courant.clear();
    } else {
      courant += *p;
    }
  }
  // The last code has no ";" after it, so it is added here. An empty input therefore gives one
  // empty code, not an empty list.
  v.push_back(courant);
  return v;
}

Currency Valeur(Currency C) { return C < Currency() ? -C : C; }

}  // namespace

// Linear search on the exact code. It returns the position, or -1 when the code is absent, and
// Ajouter relies on that to choose between adding to an entry and creating one.
int TListeEnregEC::RechercherEC(const std::string& Libelle) const {
  for (size_t i = 0; i < FListe.size(); ++i)
    if (FListe[i].Libelle == Libelle) return static_cast<int>(i);
  return -1;
}

// Keeps one entry per code: a second amount for the same code is added to the first. A zero amount
// still creates an entry, so a code can be present with nothing in it.
void TListeEnregEC::Ajouter(const std::string& Libelle, Currency Montant) {
  const int i = RechercherEC(Libelle);
  if (i >= 0)
    FListe[static_cast<size_t>(i)].Montant += Montant;
  else
    FListe.push_back({Libelle, Montant});
}

// Ranges may overlap, and callers must read every row that matches. In the BIC plan with regime
// RN, account 207 falls in the row 206 to 207999999999 and again in the later row for 207 alone,
// which adds one more code. The position of a code in its string is an index into the amounts of
// _InitComptesStats.
const std::vector<TFourchettesEC>& FourchettesEC() {
  static const std::vector<TFourchettesEC> lignes = {
      {"BIC", "RN", "201", "203999999999", "SLT;SPC;S2J;S2K;S2L;S2M;SLT1;SM9;SN1;SN2;SN3;SN4;SN5;SN6"},
      {"BIC", "RN", "205", "205999999999", "SLV;SPG;;;;;SLV1;SN7;SN8;SP6;SP7;SP8;SP9;SQ1"},
      {"BIC", "RN", "206", "207999999999", "SLV;SRI;;;;;SLV1;SRP;SRQ;SRR;SRS;SRT;SRU;SRV"},
      {"BIC", "RN", "208", "208999999999", "SLV;SPG;;;;;SLV1;SN7;SN8;SP6;SP7;SP8;SP9;SQ1"},
      {"BIC", "RN", "211", "212999999999", "SLX;SPK;SRB;SRC;S2T;S2U;SLX1;SQ2;SQ3;SQ4;SQ5;SQ6;SQ7;SQ8"},
      {"BIC", "RN", "213", "213499999999", "SMA;SPO;SRE;SRF;S2V;S2W;SMA1;SQ9;SR1B;SR2B;SR3B;SR4B;SR5B;SR6B"},
      {"BIC", "RN", "2135", "213599999999", "SMG;SPX;SRK;SRL;S2Z;S3A;SMG1;SS5;SS6;SS7;SS8;SS9;ST1;ST2"},
      {"BIC", "RN", "2136", "213999999999", "SMA;SPO;SRE;SRF;S2V;S2W;SMA1;SQ9;SR1B;SR2B;SR3B;SR4B;SR5B;SR6B"},
      {"BIC", "RN", "214", "214499999999", "SMD;SPT;;;;;SMD1;SR7B;SR8B;SR9B;SS1;SS2;SS3;SS4"},
      {"BIC", "RN", "2145", "214599999999", "SMG;SPX;SRK;SRL;S2Z;S3A;SMG1;SS5;SS6;SS7;SS8;SS9;ST1;ST2"},
      {"BIC", "RN", "2146", "214999999999", "SMD;SPT;;;;;SMD1;SR7B;SR8B;SR9B;SS1;SS2;SS3;SS4"},
      {"BIC", "RN", "215", "215999999999", "SMJ;SQB;SRN;SRO;S3B;S3C;SMJ1;ST3;ST4;ST5;ST6;ST7;ST8;ST9"},
      {"BIC", "RN", "217", "217999999999", ";;;;;;;SQ2;SQ3;SQ4;SQ5;SQ6;SQ7;SQ8"},
      {"BIC", "RN", "2181", "218199999999", "SMM;SQF;;;;;SMM1;SU1;SU2;SU3;SU4;SU5;SU6;SU7"},
      // Its codes stand in the slots of its neighbours: the third slot has none.
      {"BIC", "RN", "2182", "218299999999", "SMP;SQJ;;SRT;S3F;S3G;SMP1;SU8;SU9;SV1;SV2;SV3;SV4;SV5"},
      {"BIC", "RN", "2183", "218499999999", "SMS;SQN;SRW;SRX;S3H;S3J;SMS1;SV6;SV7;SV8;SV9;SW1;SW2;SW3"},
      {"BIC", "RN", "2185", "218999999999", "SMV;SQS;SRZ;SSA;S3K;S3L;SMV1;SW4;SW5;SW6;SW7;SW8;SW9;SX1"},
      {"BIC", "RN", "22", "227999999999", ";;;;;;;SW4;SW5;SW6;SW7;SW8;SW9;SX1"},
      {"BIC", "RN", "232", "232999999999", ";;;;;;;SN7;SN8;SP6;SP7;SP8;SP9;SQ1"},
      {"BIC", "RS", "201", "205999999999", "SRS414;SRS504;;;SRS705;SRS700;;;;;;;;"},
      {"BIC", "RS", "206", "207999999999", "SRS404;SRS498;;;SRS683;SRS681;;;;;;;;"},
      {"BIC", "RS", "208", "208999999999", "SRS414;SRS504;;;SRS705;SRS700;;;;;;;;"},
      {"BIC", "RS", "211", "212999999999", "SRS424;SRS514;;;SRS715;SRS710;;;;;;;;"},
      {"BIC", "RS", "213", "214999999999", "SRS434;SRS524;;;SRS725;SRS720;;;;;;;;"},
      {"BIC", "RS", "215", "215999999999", "SRS444;SRS534;;;SRS735;SRS730;;;;;;;;"},
      {"BIC", "RS", "2181", "218199999999", "SRS454;SRS544;;;SRS745;SRS740;;;;;;;;"},
      {"BIC", "RS", "2182", "218299999999", "SRS464;SRS554;;;SRS755;SRS750;;;;;;;;"},
      {"BIC", "RS", "2183", "218999999999", "SRS474;SRS564;;;SRS765;SRS760;;;;;;;;"},
      {"BIC", "RS", "2312", "231299999999", "SRS424;SRS514;;;SRS715;SRS710;SMY;;;;;;;"},
      {"BIC", "RS", "2313", "231399999999", "SRS434;SRS524;;;SRS725;SRS720;SMY;;;;;;;"},
      {"BIC", "RS", "2315", "231599999999", "SRS444;SRS534;;;SRS735;SRS730;SMY;;;;;;;"},
      {"BIC", "RS", "2318", "231899999999", "SRS474;SRS564;;;SRS765;SRS760;;;;;;;;"},
      {"BIC", "RS", "237", "237999999999", "SRS414;SRS504;;;SRS705;SRS700;;;;;;;;"},
      {"BIC", "RS", "2382", "238299999999", "SRS424;SRS514;;;SRS715;SRS710;;;;;;;;"},
      {"BIC", "RS", "2383", "238399999999", "SRS434;SRS524;;;SRS725;SRS720;;;;;;;;"},
      {"BIC", "RS", "2385", "238599999999", "SRS444;SRS534;;;SRS735;SRS730;;;;;;;;"},
      {"BIC", "RS", "2388", "238899999999", "SRS474;SRS564;;;SRS765;SRS760;;;;;;;;"},
      {"BIC", "RS", "26", "279999999999", "SRS484;;;;;;;;;;;;;"},
      {"AGR", "", "201", "203999999999", "SMC;SPC;SQV;SQW;SQX;SQY;SMC1;SCS;SCT;SCU;SCV;SCW;SCX;SCY"},
      {"AGR", "", "204", "205999999999", "SMF;SPG;;;;;SMF1;SCZ;SC1;SC2;SC3;SC4;SC5;SC6"},
      {"AGR", "", "206", "207999999999", "SMF;SRC;;;;;SMF1;SRS1;SRT1;SRU1;SRV1;SRW1;SRX1;SRY1"},
      {"AGR", "", "208", "209999999999", "SMF;SPG;;;;;SMF1;SCZ;SC1;SC2;SC3;SC4;SC5;SC6"},
      {"AGR", "", "211", "211999999999", "SML;SPK;SRF;SRG;SRH;SRI;SML1;SC7;SC8;SC9;SCD1;SD2;SD3;SD4"},
      {"AGR", "", "212", "212999999999", "SMP;SPO;SRK;SRL;SRM;SRN;SMP1;SD5;SD6;SD7;SD8;SD9;SEF;SEG"},
      {"AGR", "", "213", "214999999999", "SMV;SPT;SRP;SRQ;SRR;SRS;SMV1;SEH;SEI;SEJ;SEK;SEL;SEM;SEN"},
      {"AGR", "", "215", "216999999999", "SMJ;SPX;SRU;SRV;SRW;SRX;SMJ1;SEO;SEP;SEQ;SER;SES;SET;SEU"},
      {"AGR", "", "217", "217999999999", "SMS;;;;;;SMS1;;;;;;;"},
      {"AGR", "", "218", "219999999999", "SNB;SQB;SRZ;SSA;;;SNB1;SEV;SEW;SEX;SEY;SEZ;SE1;SE2"},
      {"AGR", "", "231", "234999999999", "SNO;;;;;;SNO1;;;;;;;"},
      {"AGR", "", "237", "237999999999", "SMI;;;;;;SMI1;;;;;;;"},
      {"AGR", "", "238", "238999999999", "SNR;;;;;;SNR1;;;;;;;"},
      {"AGR", "", "241", "242999999999", "SNE;SQF;SSE;SSF;SSG;SSH;SNE1;SE3;SE4;SE5;SE6;SE7;SE8;SE9"},
      {"AGR", "", "243", "243999999999", "SNH;SQJ;SSJ;SSK;SSL;SSM;SNH1;SF1;SF2;SF3;SF4;SF5;SF6;SF7"},
      {"AGR", "", "246", "247999999999", "SNK;SQN;SSO;SSP;SSQ;SSR;SNK1;SF8;SF9;SG1;SG2;SG3;SG4;SG5"},
      {"AGR", "", "26", "268999999999", "SNX;;;;;;SNX1;;;;;;;"},
      {"AGR", "", "271", "273999999999", "SOD;;;;;;SOD1;;;;;;;"},
      {"AGR", "", "274", "276999999999", "SOA;;;;;;SOA1;;;;;;;"},
      {"AGR", "", "275", "277999999999", "SOD;;;;;;SOD1;;;;;;;"},
      {"BIC", "RN", "207", "207999999999", ";FDS_CIAL_AM_DIM;;;;;;;;;;;;"},
      {"BIC", "RN", "205", "205999999999", ";AUT_IMM_INCOR_AM_DIM;;;;;;;;;;;;"},
      {"BIC", "RN", "206", "206999999999", ";AUT_IMM_INCOR_AM_DIM;;;;;;;;;;;;"},
      {"BIC", "RN", "208", "208999999999", ";AUT_IMM_INCOR_AM_DIM;;;;;;;;;;;;"},
      {"BIC", "RS", "207", "207999999999", "FONDS_CIAL_DIM;RS_FDS_CIAL_DAM;;;;;;;;;;;;"},
      {"BIC", "RS", "205", "205999999999", ";RS_AUT_IMMO_INC_DAM;;;;;;;;;;;;"},
      {"BIC", "RS", "206", "206999999999", "RS_IMMO_INC_AUTRES_DIM;RS_AUT_IMMO_INC_DAM;;;;;;;;;;;;"},
      {"BIC", "RS", "208", "208999999999", "RS_IMMO_INC_AUTRES_DIM;RS_AUT_IMMO_INC_DAM;;;;;;;;;;;;"},
      {"BIC", "RS", "201", "201999999999", "RS_IMMO_INC_AUTRES_DIM;;;;;;;;;;;;;"},
      {"BIC", "RS", "232", "232999999999", "RS_IMMO_INC_AUTRES_DIM;;;;;;;;;;;;;"},
      {"BIC", "RS", "237", "237999999999", "RS_IMMO_INC_AUTRES_DIM;;;;;;;;;;;;;"},
  };
  return lignes;
}

// Returns 0 without the ORI application as well as for an unknown vehicle code. The caller takes 0
// as "no value" and falls back on the rate held by the asset itself.
int TDataModuleTrfImmo::CO2VehiculeTVTS(int32_t Code) {
  if (AppliEnCours().count(aORI) == 0) return 0;
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_REVISION", "SELECT TVTS_CO2 FROM TVTS WHERE TVTS_CODE = :CODE", false);
  q->ParamByName("CODE").SetAsInteger(Code);
  q->Open();
  return q->Eof() ? 0 : q->FieldByName("TVTS_CO2").AsInteger();
}

// False covers three cases: no ORI application, no row for the code, and a row whose flag is off.
bool TDataModuleTrfImmo::WLTPVehiculeTVTS(int32_t Code) {
  if (AppliEnCours().count(aORI) == 0) return false;
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_REVISION", "SELECT TVTS_WLTP FROM TVTS WHERE TVTS_CODE = :CODE", false);
  q->ParamByName("CODE").SetAsInteger(Code);
  q->Open();
  return !q->Eof() && q->FieldByName("TVTS_WLTP").AsBoolean();
}

// Works in two stages: it fills fourteen amount slots from the asset's record and from totals
// already held by the module, then gives each slot the code found at the same position in the
// matching rows of FourchettesEC. Some codes bypass the slots and go straight into the list. The
// totals must be those of this asset before the call, and the list is emptied first, so its
// earlier content has to be used by then.
void TDataModuleTrfImmo::_InitComptesStats(TKELTable& Immo, bool CB, bool Veh, Currency Dotation, Currency Cumul) {
  FListeECGen.ToutSupprimer();
  std::array<Currency, 14> m{};
  const std::string plan = PlanReferenceDossier();
  // The AGR rows carry an empty regime and the match is exact, so the regime is blanked for that
  // plan; otherwise none of its rows would match.
  const std::string regime = plan == "AGR" ? std::string() : RegimeFiscalDossier();
  std::string cpt = Immo.FieldByName("IM_NPCI").AsString();
  std::string cptVir = Immo.FieldByName("IM_CPT_VIR").AsString();
  ModeImmo = Immo.FieldByName("IM_ECO_MODE").AsString();
  // Sign of the asset: -1 for one flagged negative. It is used below to bring amounts to a common
  // direction.
  const int d = Immo.FieldByName("IM_NEG").AsBoolean() ? -1 : 1;
  // Tested before the padding below, which turns an empty account into twelve zeros and would make
  // it look filled in.
  if (!cptVir.empty()) m[6] = ValeurImmo;
  cpt = CompteDouze(cpt);
  cptVir = CompteDouze(cptVir);
  m[0] = TotValSortieBase;

  // The excess goes to one of these two according to the asset's origin (3 selects excessCB), so
  // at most one of them is non-zero.
  Currency excess, excessCB;
  if (Veh && Immo.FieldByName("IM_VEH_EXCE").AsString() == "O" && ValeurImmo != Currency()) {
    const int32_t code = Immo.FieldByName("TVTS_CODE").AsInteger();
    const bool wltp = WLTPVehiculeTVTS(code);
    int co2 = CO2VehiculeTVTS(code);
    if (co2 == 0) co2 = Immo.FieldByName("IM_CO2").AsInteger();
    // Opened for the first vehicle that needs it, then kept in the member for the following ones.
    if (!FPlafondCO2) FPlafondCO2 = KELBdd::CreerTable("DB_C_COMPTA", "PLAFOND_CO2", "PrimaryKey", true, mcPartiel);
    TPlafondVehicule r;
    CalculerPlafondVehicule(co2, *FPlafondCO2, wltp, Immo.FieldByName("IM_VEH_DATE").AsDateTime(),
                            Immo.FieldByName("IM_DATE").AsDateTime(), Dotation, Immo.FieldByName("IM_VAL").AsCurrency(), r);
    (Immo.FieldByName("IM_INTIT_ORIG_INT").AsInteger() == 3 ? excessCB : excess) = r.PartNonDeductible;
  }
  // A non-zero TotalRebut takes precedence; MtManu serves only when there is none.
  m[3] = TotalRebut != Currency() ? TotalRebut : MtManu;
  // A negative PartSortie leaves the slot at zero. Otherwise the sign follows the asset: a
  // TotalDotSortie of 200 gives -200 for a negative one.
  m[1] = PartSortie >= Currency() ? (d < 0 ? -TotalDotSortie : TotalDotSortie) : Currency();
  m[2] = MtDeg;
  FListeECGen.Ajouter(Mt30Pct >= Currency() ? "S56D6" : "S56D5", Mt30Pct);
  // Must stay ahead of the block below, which overwrites TotalDerogReprise: the amount taken here
  // is the one computed before this call.
  if (TotalDerogReprise != Currency()) FListeECGen.Ajouter("STN", -TotalDerogReprise);

  const Currency t = TotalDotDerog;
  if (t != Currency()) {
    const bool egales = Immo.FieldByName("IM_FIS_DUR").AsCurrency() == Immo.FieldByName("IM_ECO_DUR").AsCurrency();
    const bool sans30 = Mt30Pct == Currency();
    // With the asset's sign applied, a reversal is a total that runs against the asset. For an
    // ordinary asset -50 is a reversal and 50 an allowance; for a negative asset it is the other
    // way round.
    const bool reprise = (d == -1 && t >= Currency()) || (d == 1 && t < Currency());
    // Reversals use slot 10 when the fiscal and economic durations differ, 11 when they are equal
    // without a 30% amount, and 12 when they are equal with one. Allowances use 7, 8 and 9 in the
    // same order.
    const int slotReprise = egales ? (sans30 ? 11 : 12) : 10;
    if (reprise) {
      // r is negative in both cases: t = 50 on a negative asset and t = -50 on an ordinary one
      // both give -50. Slot 4 and the detail slot then hold 50, while slot 13 keeps -50.
      const Currency r = d == -1 ? -t : t;
      TotalDerogReprise = r;
      m[4] = -r;
      m[static_cast<size_t>(slotReprise)] = slotReprise == 11 ? -r : Valeur(r);
      m[13] = r;
    } else {
      // Here a is positive in both cases, so slot 5, the detail slot and slot 13 all receive the
      // same amount.
      const Currency a = d == -1 ? -t : t;
      TotalDerogDotation = a;
      m[5] = a;
      m[egales ? (sans30 ? 8 : 9) : 7] = a;
      m[13] = a;
    }
    if (MtRepSurSortie > Currency()) {
      m[4] += MtRepSurSortie;
      m[static_cast<size_t>(slotReprise)] += MtRepSurSortie;
      m[13] += MtRepSurSortie;
    }
  }
  if (!Immo.FieldByName("IM_STRUCT_TYPE").AsBoolean()) {
    if (cpt.starts_with("2135")) FListeECGen.Ajouter("SM2", ValeurImmo);
    if (cpt.starts_with("215")) FListeECGen.Ajouter("SM3", ValeurImmo);
  }
  Currency dotCB[4];
  // Cleared for each asset, so that the loop further down sees only the total this asset sets.
  CumulCBTerrain = CumulCBConstr = CumulCBMat = CumulCBAutres = Currency();
  if (CB) {
    // The first three digits choose one family, and anything outside 211 to 215 falls in the last.
    // Only one total and one allowance are filled, which is why the loops below can stop at the
    // first non-zero value.
    const std::string p3 = cpt.substr(0, 3);
    if (p3 == "211" || p3 == "212") {
      CumulCBTerrain = Cumul;
      dotCB[0] = Dotation;
    } else if (p3 == "213" || p3 == "214") {
      CumulCBConstr = Cumul;
      dotCB[1] = Dotation;
    } else if (p3 == "215") {
      CumulCBMat = Cumul;
      dotCB[2] = Dotation;
    } else {
      CumulCBAutres = Cumul;
      dotCB[3] = Dotation;
    }
  }
  {
    Currency* cumuls[] = {&CumulCBTerrain, &CumulCBConstr, &CumulCBMat, &CumulCBAutres};
    const char* codes[] = {"SCB021", "SCB022", "SCB023", "SCB024"};
    for (size_t i = 0; i < 4; ++i)
      if (*cumuls[i] != Currency()) {
        FListeECGen.Ajouter(codes[i], *cumuls[i]);
        *cumuls[i] = Currency();
        break;
      }
    const char* codesDot[] = {"SCB031", "SCB032", "SCB033", "SCB034"};
    for (size_t i = 0; i < 4; ++i)
      if (dotCB[i] != Currency()) {
        FListeECGen.Ajouter(codesDot[i], dotCB[i]);
        break;
      }
  }
  if (excess != Currency()) {
    FListeECGen.Ajouter("SCC_IGEC", excess + excessCB);
    FListeECGen.Ajouter("SCC", excess + excessCB);
    LigneVehicule2035B(Immo.FieldByName("IM_NUM").AsString(), excess);
  }
  FListeECGen.Ajouter("SWE_IGEC", excess);
  TDateTime debutCB = 0;
  // The number of lease years picks the code that carries the lease excess: under four it is
  // SWE_IGEC_CB, from four on SWF_IGEC_CB. The other code is added with zero.
  const bool court = NombreExercicesCreditBail(Immo.FieldByName("IM_NUM").AsString(), debutCB) < 4;
  FListeECGen.Ajouter("SWF_IGEC_CB", court ? Currency() : excessCB);
  FListeECGen.Ajouter("SWE_IGEC_CB", court ? excessCB : Currency());
  // Clears slots 1 to 5 only. Slots 0, 6 and 7 to 13 keep their amounts, and so do the codes
  // already put in the list above.
  if (ModeImmo == "N")
    for (size_t i = 1; i <= 5; ++i) m[i] = Currency();
  if (plan != "BNC" && plan != "BNA" && plan != "NOT" && Immo.FieldByName("IM_SURAMORT_40PCT").AsBoolean()) {
    const Currency s = PremiereDotationSurAmort40Pct(Immo.FieldByName("IM_NUM").AsString());
    if (s != Currency()) FListeECGen.Ajouter("SURAMORT", s);
  }
  // Both bounds are inclusive and compared as strings, so Compte must already be padded. Account
  // 2136 becomes "213600000000": it is past the end of the 2135 row, "213599999999", and falls in
  // the row starting at 2136.
  const auto correspond = [&](const TFourchettesEC& f, const std::string& Compte) {
    return plan == f.PlanRef && regime == f.RegimeFiscal && CompteDouze(f.CptDeb) <= Compte && Compte <= f.CptFin;
  };
  // The field is read again because cptVir is padded by now and no longer shows whether it was
  // blank. An account made only of zeros counts as none.
  if (!Trim(Immo.FieldByName("IM_CPT_VIR").AsString()).empty() && cptVir != "000000000000")
    for (const TFourchettesEC& f : FourchettesEC())
      if (correspond(f, cptVir)) {
        const std::vector<std::string> c = CodesStatistiques(f.CodesEc);
        // The transfer account feeds slot 6 alone; the other codes of its row belong to the
        // asset's own account and are handled in the next loop.
        if (c.size() > 6 && !c[6].empty()) FListeECGen.Ajouter(c[6], m[6]);
      }
  // No stop at the first match: each matching row contributes. For account 207 in BIC with regime
  // RN, slot 1 goes both to SRI and to FDS_CIAL_AM_DIM.
  for (const TFourchettesEC& f : FourchettesEC())
    if (correspond(f, cpt)) {
      const std::vector<std::string> c = CodesStatistiques(f.CodesEc);
      for (size_t i = 0; i < c.size() && i < m.size(); ++i)
        if (i != 6 && !c[i].empty()) FListeECGen.Ajouter(c[i], m[i]);
    }
}

// Adds an amount to the single row of its code, creating the row if needed, so the assets of a run
// accumulate by code. A negative Sens reverses the amount, except for STN, whose sign is kept
// until ModifStatSTN settles it on the total.
void TDataModuleTrfImmo::EnregStatTrf(const std::string& NumCpt, Currency Montant, int Sens) {
  TKELTable& t = *FTmp;
  const Currency valeur = NumCpt == "STN" || Sens >= 0 ? Montant : -Montant;
  // The codes of the statistics are no account numbers: the row is the one of that code.
  if (t.Locate("NUM_CPT", {Variant(NumCpt)}, {})) {
    KELBdd::EditerEnreg(t);
    t.FieldByName("DEBIT").SetAsFloat((t.FieldByName("DEBIT").AsCurrency() + valeur).EnDouble());
  } else {
    KELBdd::AjouterEnreg(t);
    t.FieldByName("NUM_CPT").SetAsString(NumCpt);
    t.FieldByName("DEBIT").SetAsFloat(valeur.EnDouble());
  }
  // Set on existing rows too, so a row shared by several assets carries the FNpci of the last one.
  t.FieldByName("NUM_PCI").SetAsString(FNpci);
  t.FieldByName("INTITULE").SetAsString("Statistique");
  t.FieldByName("CREDIT").SetAsFloat(0);
  // TrtEcritures relies on this type: it leaves "S" rows out of the main entry and reads them
  // separately as extra-accounting values.
  t.FieldByName("TYPE").SetAsString("S");
  KELBdd::ValiderOuAnnulerEnreg(t);
}

// Turns a negative STN total positive. It belongs after the last EnregStatTrf, since amounts of
// both signs must offset each other first: -120 and 40 make -80, stored as 80. Flipped earlier,
// the row would add later amounts to the wrong sign.
void TDataModuleTrfImmo::ModifStatSTN() {
  TKELTable& t = *FTmp;
  if (!t.Locate("NUM_CPT", {Variant(std::string("STN"))}, {}) || t.FieldByName("DEBIT").AsCurrency() >= Currency()) return;
  KELBdd::EditerEnreg(t);
  t.FieldByName("DEBIT").SetAsFloat(-t.FieldByName("DEBIT").AsFloat());
  KELBdd::ValiderOuAnnulerEnreg(t);
}

// The plan chooses the file name, and both paths use it: the dossier's file has the year in its
// name, while the template sits in a folder named after the year.
void TDataModuleTrfImmo::CheminsFichier2035B(const std::string& Annee, std::string& Fichier, std::string& Modele) {
  const std::string plan = PlanReferenceDossier();
  const std::string nom = plan == "BNA" ? "A2035B_DET1-1" : plan == "NOT" ? "N2035B_DET1-1" : "2035B_DET1-1";
  Fichier = KELFichier::TrouverSansCasse(RepDossierCompta() + "/" + nom + "_" + Annee + ".det");
  Modele = KELFichier::TrouverSansCasse(ParametrageCommun().RepEtat + "/" + Annee + "/" + nom + ".det");
}

// Prepares the file's lines in memory on the first vehicle, then adds one line per call.
// NomFichier2035B is set only once a header has been found, so a non-empty name means the header
// is in place.
void TDataModuleTrfImmo::LigneVehicule2035B(const std::string& ImNum, Currency Excedent) {
  if (NomFichier2035B.empty()) {
    // A missing states folder or template leaves the line out, without a message; the next vehicle tries again.
    int32_t an = 0, mois = 0, jour = 0;
    DecodeDate(FinExercice(), an, mois, jour);
    // A year ending on 31 December uses the next year's folder: 31/12/2023 looks for 2024, whereas
    // 30/06/2024 keeps 2024. If that folder does not exist, the year before is tried.
    if (mois == 12 && jour > 30) ++an;
    auto dossierAnnee = [](int32_t A) {
      // The error code keeps is_directory from throwing on an unreadable path; the folder then
      // counts as absent.
      std::error_code e;
      return std::filesystem::is_directory(
          KELFichier::TrouverSansCasse(ParametrageCommun().RepEtat + "/" + std::to_string(A)), e);
    };
    if (!dossierAnnee(an)) --an;
    if (ParametrageCommun().RepEtat.empty() || !dossierAnnee(an)) return;
    std::string fichier, modele;
    CheminsFichier2035B(std::to_string(an), fichier, modele);
    std::string entete;
    if (KELFichier::Existe(modele)) {
      const TFichierDetail m = LireFichierDetail(modele);
      if (!m.Lignes.empty()) entete = m.Lignes[0];
      Fichier2035B.Encodage = m.Encodage;
    }
    if (entete.empty()) return;
    NomFichier2035B = fichier;
    // Assigning the list drops any earlier lines, leaving the template's first line as the header.
    Fichier2035B.Lignes = {entete};
  }
  // The semicolon that ends the text separates the label from the amount.
  Fichier2035B.Lignes.push_back(
      Format("Véhicules particuliers-Amortissements excédentaires (immobilisation n° %s);", ImNum) + CurrToStr(Excedent));
}

}  // namespace kel
