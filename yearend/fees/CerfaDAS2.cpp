// The values of the official DAS2 form (see CerfaDAS2.h).
#include "yearend/fees/CerfaDAS2.h"

#include <array>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "yearend/fees/Das2.h"

namespace kel {

namespace {

const KELValSQL& SQLCerfa() { return KELValSQLJet::Instance(); }
// A column that is absent or null reads as empty text, so callers can ask for a field without
// testing it first.
std::string ValeurTexte(TKELQuery& Q, const std::string& Champ) {
  TField* f = Q.FindField(Champ);
  return f == nullptr || f->IsNull() ? std::string() : Trim(f->AsString());
}
Currency ValeurMontant(TKELQuery& Q, const std::string& Champ) {
  TField* f = Q.FindField(Champ);
  return f == nullptr || f->IsNull() ? Currency() : Currency::DepuisDouble(f->AsFloat());
}
// Same as ValeurTexte but without trimming; the beneficiaries' postal code and office are read
// this way.
std::string Brut(TKELQuery& Q, const std::string& Champ) {
  TField* f = Q.FindField(Champ);
  return f == nullptr || f->IsNull() ? std::string() : f->AsString();
}

// PreparerCerfaDAS2 adds these rows when missing and does not delete them. Some, such as D2_RS or
// D2_FAIT_LE, are nevertheless rewritten at each preparation; the others keep what they hold.
const char* const ClesConservees[] = {"D2_RS",     "D2_NV",     "D2_AD1",    "D2_AD2",     "D2_CP",       "D2_BUD",     "D2_SIR",    "D2_US",
                                      "D2_COM",    "D2_DEC_BTQ", "D2_1J_SIR", "D2_1J_AD1", "D2_1J_AD2",   "D2_1J_AD3",  "D2_1J_BUD", "D2_1J_CED",
                                      "D2_1J_NV",  "D2_1J_CP",  "D2_TEL",    "D2_FAIT_A",  "D2_FAIT_LE",  "D2_SIGN",    "D2_QUAL",   "D2_ID",
                                      "D2_MDP",    "D2_COURRIEL", "D2_DOMAINE", "D2_SIGN_PRE", "D2_DEP_BTQ"};

// A write sets both columns: a text puts the amount back to 0 and an amount empties the text.
// Writing "" to an amount key therefore clears it.
void Texte(const std::string& Cle, const std::string& V) { EcrireValeurCerfaDAS2(Cle, V, Currency()); }
void Montant(const std::string& Cle, Currency V) { EcrireValeurCerfaDAS2(Cle, std::string(), V); }
std::string Joint(const std::string& A, const std::string& B) { return Trim(A) + " " + Trim(B); }

// The nature accumulators in slot order, with their form codes.
constexpr const char* CodesFormulaire[] = {"H", "C", "CO", "R", "JP", "DA", "DI", "AR"};
// The position of the letter is the index into CodesFormulaire, so the two must stay in the same
// order: "J" is at 4 and gives "JP". An unknown letter, or a nature longer than one character,
// falls into slot 7, "AR".
size_t IndiceNature(const std::string& Nature) {
  static const std::string natures = "HCORJDI";
  const size_t i = Nature.size() == 1 ? natures.find(Nature[0]) : std::string::npos;
  return i == std::string::npos ? 7 : i;
}

}  // namespace

void EcrireValeurCerfaDAS2(const std::string& Cle, const std::string& Texte, Currency Valeur) {
  // Texte returns the value as a complete SQL literal, which is why the statements below add no
  // quotes around it.
  const std::string cle = SQLCerfa().Texte(Cle);
  const std::string txt = SQLCerfa().Texte(Texte);
  const std::string val = KELValSQL::Monnaie(Valeur);
  if (KELBdd::CompterNbEnregRequete("DB_D_REVISION", "SELECT DAS2_CODE FROM DAS2_CERFA WHERE DAS2_CODE = " + cle) > 0)
    KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE DAS2_CERFA SET DAS2_TXT = " + txt + ", DAS2_VAL = " + val + " WHERE DAS2_CODE = " + cle);
  else
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO DAS2_CERFA (DAS2_CODE, DAS2_TXT, DAS2_VAL) VALUES (" + cle + ", " + txt + ", " + val + ")");
}

bool BeneficiaireAuDessusDuSeuilDAS2(int32_t AnneeDeclaree, Currency Total) {
  return Total > Currency::DepuisEntier(AnneeDeclaree <= 2023 ? 1200 : 2400);
}

// Works in two write blocks: the first makes the missing kept keys, the second clears the
// beneficiary rows and writes everything again. Each beneficiary's values go under keys starting
// with its number ("1_D2_NV"), and the amounts written are added up on the way for the D2_TOT keys
// at the end.
int32_t PreparerCerfaDAS2(const TDas2& Das2) {
  TKELDataBase& base = KELBdd::ObtenirBase("DB_D_REVISION");
  {
    // The inner scope closes this block before the main one is opened on the same database.
    TBlocEcriture bloc = TBlocEcriture::SurBase(base, true);
    for (const char* c : ClesConservees)
      if (KELBdd::CompterNbEnregRequete("DB_D_REVISION", "SELECT DAS2_CODE FROM DAS2_CERFA WHERE DAS2_CODE = " + SQLCerfa().Texte(c)) == 0)
        KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO DAS2_CERFA (DAS2_CODE, DAS2_TXT, DAS2_VAL) VALUES (" + SQLCerfa().Texte(c) + ", \"\", 0)");
    bloc.Terminer();
  }
  TBlocEcriture bloc = TBlocEcriture::SurBase(base, true);
  // Keys compare as text: "1_D2_NV" or "12_D2_RS" lies between the bounds, while the "D2_" keys
  // sort after "9" and stay. Without this, going from five beneficiaries to three would leave the
  // rows of the fourth and fifth.
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM DAS2_CERFA WHERE DAS2_CODE > \"1\" AND DAS2_CODE < \"999zzzzzzz\"");
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_COMMUN", "SELECT * FROM DOSSIER WHERE (CAB_CODE = " + SQLCerfa().Texte(CodeCabinetEnCours()) + ") AND (DOS_CODE = " +
                           SQLCerfa().Texte(CodeDossierEnCours()) + ")");
    if (!q->Eof()) {
      const auto v = [&](const char* C) { return ValeurTexte(*q, C); };
      Texte("D2_DEP_RS", NomDossier());
      Texte("D2_DEP_NV", v("DOS_NUM_VOIE"));
      Texte("D2_DEP_AD1", Joint(v("DOS_NAT_VOIE"), v("DOS_CPLT")));
      Texte("D2_DEP_AD2", v("DOS_HAMEAU"));
      Texte("D2_DEP_CP", v("DOS_POSTAL"));
      Texte("D2_DEP_AD3", v("DOS_BUREAU"));
      Texte("D2_DEP_SIR", Joint(v("DOS_SIREN"), v("DOS_NIC")));
      std::string jour, mois;
      // For other values of DOS_IMP both texts stay empty, which clears an earlier closing date. A
      // year ending on 30 June gives "30" and "06".
      if (DataModuleBDDCommun().EnregDossier().DOS_IMP == 'S') {
        int a = 0, m = 0, j = 0;
        DecodeDate(FinExercice(), a, m, j);
        jour = Format("%.2d", j);
        mois = Format("%.2d", m);
      }
      Texte("D2_CLO", jour);
      Texte("D2_CLO1", mois);
      Texte("D2_APE", v("DOS_NAF"));
      // These seven keys repeat the dossier's address with another split of its parts than the
      // D2_DEP_ ones, and give way to the firm's when AdresseDeposant() is 0.
      Texte("D2_RS", NomDossier());
      Texte("D2_NV", v("DOS_NUM_VOIE"));
      Texte("D2_AD2", v("DOS_NAT_VOIE"));
      Texte("D2_AD1", Joint(v("DOS_CPLT"), v("DOS_HAMEAU")));
      Texte("D2_CP", v("DOS_POSTAL"));
      Texte("D2_BUD", v("DOS_BUREAU"));
      Texte("D2_SIR", Joint(v("DOS_SIREN"), v("DOS_NIC")));
    }
    // Must come after the dossier's values, since it overwrites the same seven keys. The D2_DEP_
    // keys keep the dossier's data.
    if (Das2.AdresseDeposant() == 0) {
      const TEnregCabinet& c = DataModuleBDDCommun().EnregCabinet();
      Texte("D2_RS", Trim(c.CAB_RS));
      Texte("D2_NV", Trim(c.CAB_NUM_VOIE));
      Texte("D2_AD2", Trim(c.CAB_NAT_VOIE));
      Texte("D2_AD1", Joint(c.CAB_CPLT, c.CAB_HAMEAU));
      Texte("D2_CP", Trim(c.CAB_POSTAL));
      Texte("D2_BUD", Trim(c.CAB_BUREAU));
      Texte("D2_SIR", Joint(c.CAB_SIREN, c.CAB_NIC));
    }
    Texte("D2_FAIT_LE", DateToStr(std::trunc(Now())));
  }
  int32_t n = 0;
  std::array<Currency, 4> totaux{};
  Currency totAV, totIN, totRE;
  for (const TBeneficiaireDas2& b : Das2.Beneficiaires()) {
    // A skipped beneficiary takes no number, so the numbers run from 1 to n without gaps, as the
    // page numbering in CleFusionDAS2 expects.
    if (!BeneficiaireAuDessusDuSeuilDAS2(Das2.AnneeDeclaree(), b.Montant)) continue;
    const std::string com = SQLCerfa().Texte(b.TierCom);
    // A beneficiary is identified by TIER_CODE together with TIER_COM, and an empty TIER_COM may
    // be stored as "" or as null. The text behind c_str() lives until the end of this full
    // expression, so Format has to be called within it.
    std::unique_ptr<TKELQuery> d = KELBdd::CreerRequete(
        "DB_D_REVISION", Format("SELECT * FROM DAS2 WHERE TIER_CODE = %d AND %s", b.TierCode,
                                b.TierCom.empty() ? "(TIER_COM = \"\" OR TIER_COM IS NULL)" : ("TIER_COM = " + com).c_str()));
    // Without a DAS2 row the beneficiary is left out even above the threshold; the increment must
    // stay below this test.
    if (d->Eof()) continue;
    ++n;
    const std::string p = std::to_string(n);
    {
      // TierCom chooses the database: empty reads the dossier's own third parties, otherwise those
      // of DB_C_COMPTA.
      std::unique_ptr<TKELQuery> t = KELBdd::CreerRequete(b.TierCom.empty() ? "DB_D_COMPTA" : "DB_C_COMPTA",
                                                          Format("SELECT * FROM TIERS WHERE TIER_CODE = %d", b.TierCode));
      const auto v = [&](const char* C) { return t->Eof() ? std::string() : ValeurTexte(*t, C); };
      const auto brut = [&](const char* C) { return t->Eof() ? std::string() : Brut(*t, C); };
      Texte(p + "_D2_NV", v("TIER_NUM_VOIE"));
      Texte(p + "_D2_ADR", v("TIER_NAT_VOIE"));
      Texte(p + "_D2_CPLT", Joint(v("TIER_HAMEAU"), v("TIER_CPLT")));
      Texte(p + "_D2_CP", brut("TIER_POSTAL"));
      Texte(p + "_D2_BUD", brut("TIER_BUREAU"));
      Texte(p + "_D2_SIR", v("TIER_SIREN") + v("TIER_NIC"));
      // A first name makes the beneficiary a natural person: TIER_RS then goes to the _D2_NP key
      // beside the first name. Otherwise it goes to _D2_RS, and the unused keys are written empty.
      const bool physique = !v("TIER_PRENOM").empty();
      Texte(p + "_D2_NP", physique ? v("TIER_RS") : std::string());
      Texte(p + "_D2_PRE", physique ? v("TIER_PRENOM") : std::string());
      Texte(p + "_D2_RS", physique ? std::string() : v("TIER_RS"));
      Texte(p + "_D2_PROF", v("TIER_PROFESSION"));
      Texte(p + "_D2_DTNAIS", std::trunc(b.DateNaissance) == 0 ? std::string() : DateToStr(b.DateNaissance));
    }
    std::array<Currency, 8> acc{};
    {
      std::unique_ptr<TKELQuery> r = KELBdd::CreerRequete(
          "DB_D_REVISION", Format("SELECT TIER_COM, LE_CODE, HLE_CODE, DAS2_D_NAT, DAS2_D_MT FROM DAS2_DETAIL WHERE TIER_CODE = %d", b.TierCode));
      for (r->First(); !r->Eof(); r->Next()) {
        const std::string nature = ValeurTexte(*r, "DAS2_D_NAT");
        // The query selects on TIER_CODE alone; the comparison is made here because ValeurTexte
        // turns a null TIER_COM into "", which matches an empty TierCom.
        if (ValeurTexte(*r, "TIER_COM") != b.TierCom || nature.empty()) continue;
        Currency mt;
        const TField* le = r->FindField("LE_CODE");
        const TField* hle = r->FindField("HLE_CODE");
        const int32_t codeLe = le->IsNull() ? 0 : le->AsInteger(), codeHle = hle->IsNull() ? 0 : hle->AsInteger();
        // A current line comes first, then a historical one, and the stored DAS2_D_MT serves only
        // when neither code is set. A code not found among the loaded lines adds 0. Credits are
        // subtracted, so they lower the total of their nature.
        if (codeLe != 0) {
          if (const TLigneDas2* l = Das2.LigneN(codeLe)) mt = Das2.MontantTTC(*l, false, l->Debit) - Das2.MontantTTC(*l, false, l->Credit);
        } else if (codeHle != 0) {
          if (const TLigneDas2* l = Das2.LigneHisto(codeHle)) mt = Das2.MontantTTC(*l, true, l->Debit) - Das2.MontantTTC(*l, true, l->Credit);
        } else {
          mt = ValeurMontant(*r, "DAS2_D_MT");
        }
        acc[IndiceNature(nature)] += mt;
      }
    }
    // Each pass takes the first accumulator that is not zero, in slot order. With C = 500 and R =
    // 200, slot 1 gets "C" 500, slot 2 "R" 200, and slot 3 is cleared.
    for (int i = 0; i < 3; ++i) {
      const std::string s = std::to_string(i + 1);
      size_t k = 0;
      while (k < acc.size() && acc[k] == Currency()) ++k;
      if (k == acc.size()) {
        Texte(p + "_D2_N" + s, "");
        Texte(p + "_D2_M" + s, "");
        continue;
      }
      Texte(p + "_D2_N" + s, CodesFormulaire[k]);
      Montant(p + "_D2_M" + s, acc[k]);
      totaux[i] += acc[k];
      // Emptying the accumulator lets the next pass move on to the following nature and keeps this
      // amount out of the remainder.
      acc[k] = Currency();
    }
    // Whatever the three slots did not take is merged into the fourth as "AR", whatever its
    // nature: with H, C, CO and R at 100 each, R's 100 is printed there.
    Currency reste;
    for (Currency a : acc) reste += a;
    if (reste == Currency()) {
      Texte(p + "_D2_N4", "");
      Texte(p + "_D2_M4", "");
    } else {
      Texte(p + "_D2_N4", "AR");
      Montant(p + "_D2_M4", reste);
      totaux[3] += reste;
    }
    // Nature "Z" clears both keys and adds nothing to the total; another value, even an empty one,
    // is written with its amount and counted.
    const auto entete = [&](const char* Nat, const char* Mt, const char* CleN, const char* CleM, Currency& Total) {
      const std::string nat = ValeurTexte(*d, Nat);
      if (nat == "Z") {
        Texte(p + CleN, "");
        Texte(p + CleM, "");
        return;
      }
      Texte(p + CleN, nat);
      Montant(p + CleM, ValeurMontant(*d, Mt));
      Total += ValeurMontant(*d, Mt);
    };
    entete("DAS2_AN_NAT", "DAS2_AN_MT", "_D2_AVN", "_D2_AVM", totAV);
    entete("DAS2_IND_NAT", "DAS2_IND_MT", "_D2_INN", "_D2_INM", totIN);
    entete("DAS2_RET_NAT", "DAS2_RET_MT", "_D2_REN", "_D2_REM", totRE);
    Montant(p + "_D2_TVA", ValeurMontant(*d, "DAS2_TVA_MT"));
  }
  // The totals follow the position of the slots, not the natures: the first adds slots 1 and 3,
  // the second slots 2 and 4.
  Montant("D2_TOT1", totaux[0] + totaux[2]);
  Montant("D2_TOT2", totaux[1] + totaux[3]);
  Montant("D2_TOT3", totAV);
  Montant("D2_TOT4", totIN);
  Montant("D2_TOT5", totRE);
  bloc.Terminer();
  return n;
}

std::vector<std::pair<std::string, std::string>> DocumentsCerfaDAS2(int32_t NbBeneficiaires) {
  std::vector<std::pair<std::string, std::string>> r = {{"DAS2T_P1.vre;DB_D_REVISION;DAS2_CERFA", "DAS 2-T (P1)"},
                                                        {"DAS2T_P2.vre;DB_D_REVISION;DAS2_CERFA", "DAS 2-T (P2)"}};
  // Adding 2 before dividing rounds up: 4 to 6 beneficiaries give one continuation page, 7 give
  // two. Odd pages use the P1 layout and even ones P2.
  const int32_t suite = NbBeneficiaires > 3 ? (NbBeneficiaires - 3 + 2) / 3 : 0;
  for (int32_t k = 1; k <= suite; ++k)
    r.emplace_back(k % 2 ? "DAS2I_P1.vre;DB_D_REVISION;DAS2_CERFA" : "DAS2I_P2.vre;DB_D_REVISION;DAS2_CERFA", "DAS 2-I (P" + std::to_string(k) + ")");
  return r;
}

// The "#" is dropped with its digit, which yields the keys PreparerCerfaDAS2 writes: on document
// 2, "#1_D2_NV" gives 1 + 6 - 3 = 4, so "4_D2_NV". With five beneficiaries, "#3" there would be 6
// and the field goes.
std::optional<std::string> CleFusionDAS2(const std::string& Cle, int32_t Document, int32_t NbBeneficiaires) {
  if (Document < 1 || Cle.empty() || Cle[0] != '#') return Cle;
  std::string r;
  for (size_t i = 0; i < Cle.size(); ++i) {
    // The cast is needed because isdigit is undefined for negative char values. A "#" without a
    // digit after it is copied as it is.
    if (Cle[i] == '#' && i + 1 < Cle.size() && std::isdigit(static_cast<unsigned char>(Cle[i + 1]))) {
      const int32_t numero = (Cle[i + 1] - '0') + 3 * Document - 3;
      if (numero > NbBeneficiaires) return std::nullopt;
      r += std::to_string(numero);
      ++i;
    } else {
      r += Cle[i];
    }
  }
  return r;
}

std::optional<int32_t> AnneeModeleCerfaDAS2(const std::string& RepertoireModeles, int32_t AnneeDeclaree) {
  // For 2024 the folders are tried in the order 2025, 2024, 2023. The error_code overload makes a
  // missing or unreadable folder count as not found instead of throwing.
  for (int32_t a : {AnneeDeclaree + 1, AnneeDeclaree, AnneeDeclaree - 1}) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(std::filesystem::path(RepertoireModeles) / std::to_string(a) / "DAS2T_P1.vre", ec)) return a;
  }
  return std::nullopt;
}

std::string MessageModelesCerfaDAS2Absents(const std::string& RepertoireModeles, int32_t AnneeDeclaree) {
  return "Les modèles de CERFA DAS2T_P1.vre et DAS2T_P2 n'existent pas dans le répertoire\r\n" + RepertoireModeles + "/" +
         std::to_string(AnneeDeclaree + 1) + "/";
}

}  // namespace kel
