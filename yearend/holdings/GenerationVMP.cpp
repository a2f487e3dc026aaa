// The year-end entry of the securities (see GenerationVMP.h).
#include "yearend/holdings/GenerationVMP.h"

#include <cmath>
#include <memory>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "yearend/corporatetax/LignesIS.h"
#include "yearend/framework/UtilsORI.h"
#include "yearend/holdings/CessionVMP.h"
#include "yearend/holdings/ProvisionVMP.h"
#include "yearend/holdings/VMP.h"

namespace kel {

namespace {

// Turns each selected security's stored movement into ledger lines, tax totals and justification
// lines. GenererEcritureVMP drives the run: PreparerEcritureVMP reads the rows into TTitreVMP,
// fills the generator and returns a TEcritureVMP, which the caller's callback then sees together
// with the generator. The latent gains and corporate-tax rows travel in that result and are stored
// by EnregistrerApresTransfertVMP only once the generator reports the transfer, so a run that
// stops at the preview leaves both as they were.
constexpr const char* LibelleProvision = "VMP - Provisions pour dépréciation";

Currency Abs(Currency C) { return C < Currency() ? -C : C; }
Currency Arrondi(Currency C) { return KELFormater::ArrondiMonnetaire(C); }

struct TTitreVMP {
  int32_t Code = 0;
  std::string Categ, Lib, Cpt, CptProv;
  Currency DotRep, ProvOuv, ProvClot, PlusValueN, PlusValueN1;
  double Cours = 0;
  // False holds back only what the security adds to SXS and SXR; its S9D, SRSDC2 and S9E amounts
  // are counted either way.
  bool AvecExtras = true;
};

// The rows are copied out before any is worked on, so this query is closed when the per-security
// calculations run their own.
std::vector<TTitreVMP> TitresSelectionnes() {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_REVISION", "SELECT * FROM VMP WHERE (VMP_SELECT = TRUE) ORDER BY VMP_CATEG");
  const auto texte = [&q](const char* Nom) {
    // Null and blank both come out empty, which is what lets a security without its own provision
    // account fall back on the register's.
    return q->FieldByName(Nom).IsNull() ? std::string() : Trim(q->FieldByName(Nom).AsString());
  };
  const auto montant = [&q](const char* Nom) {
    return q->FieldByName(Nom).IsNull() ? Currency() : Currency::DepuisDouble(q->FieldByName(Nom).AsFloat());
  };
  std::vector<TTitreVMP> titres;
  for (q->First(); !q->Eof(); q->Next()) {
    TTitreVMP t;
    t.Code = q->FieldByName("VMP_CODE").AsInteger();
    t.Categ = texte("VMP_CATEG");
    t.Lib = texte("VMP_LIB");
    t.Cpt = texte("VMP_CPT");
    t.CptProv = texte("VMP_CPT_PROV");
    t.DotRep = montant("VMP_DOT_REP");
    t.ProvOuv = montant("VMP_PROV_OUV");
    t.ProvClot = montant("VMP_PROV_CLOT");
    t.PlusValueN = montant("VMP_PLUS_VALUE_N");
    t.PlusValueN1 = montant("VMP_PLUS_VALUE_N_1");
    // A missing price counts as 0: the market value is then 0 and the whole cost shows as a loss
    // in EcartValeur.
    t.Cours = q->FieldByName("VMP_COURS").IsNull() ? 0 : q->FieldByName("VMP_COURS").AsFloat();
    t.AvecExtras = q->FieldByName("VMP_PAS_GEN_EXTRA_CPT").IsNull() || !q->FieldByName("VMP_PAS_GEN_EXTRA_CPT").AsBoolean();
    titres.push_back(t);
  }
  return titres;
}

Currency Portefeuille(const TTitreVMP& T) {
  // The product is rounded as a double before it becomes a Currency: 10 shares at 12.345 give
  // 123.45.
  return Currency::DepuisDouble(KELFormater::ArrondiDecimal(TVMP::NbrTitre(T.Code) * T.Cours, 5));
}

// Purchase cost less market value.
Currency EcartValeur(const TTitreVMP& T) { return Arrondi(MtDotationReprise(T.Code)) - Portefeuille(T); }

// Market value less what the shares held cost.
Currency ValeurLatente(const TTitreVMP& T) {
  // Negative for a latent loss. The callers treat the sign differently: a reversal keeps only a
  // positive value, a security without movement takes the absolute one.
  return Portefeuille(T) - (TVMP::MAJTotalMontant(T.Code, true) + TVMP::CalculPlusMoinsValue(T.Code));
}

// Deleting before adding lets a rerun replace its row instead of doubling it. Ref and Lib go into
// the SQL between double quotes as they stand, so neither may contain one.
void EcrireLigneIS(const char* Ref, const char* Lib, Currency Montant) {
  KELBdd::ExecuterSQL("DB_D_REVISION", Format("DELETE * FROM IMPOT_SOCIETE WHERE ((IS_REF = \"%s\") AND (IS_ETAT = \"2058-A\") AND "
                                              "(IS_LIB = \"%s\"))",
                                              Ref, Lib));
  // The line store keeps a zero line too: none is written for a zero total here.
  if (Montant != Currency()) AjouterLigneImpotSociete(Ref, "2058-A", "", 0, "", Montant, Lib);
}

// Whether an earlier run stored a value other than 0 for the code, in the month where the generator writes
// period 0 (that of the revision date, 0 when it falls in the exercise's last month).
bool ValeurExtraStockee(const std::string& Code) {
  int ar = 0, mr = 0, jr = 0, af = 0, mf = 0, jf = 0;
  DecodeDate(DateRevision(), ar, mr, jr);
  DecodeDate(FinExercice(), af, mf, jf);
  // With an exercise ending 31/12/2023, a revision date of 31/12/2023 gives 0 and one of
  // 30/06/2023 gives 6. Month and year are both compared, so a same-numbered month of another year
  // is not taken for the last one.
  const int32_t mois = (ar == af && mr == mf) ? 0 : mr;
  return KELBdd::CompterNbEnregRequete(
             "DB_D_COMPTA", Format("SELECT EC_CODE FROM EXTRA_COMPTABLE WHERE EC_CODE = %s AND EC_MOIS = %d AND EC_V0 <> 0",
                                   KELValSQLJet::Instance().Texte(Code).c_str(), mois)) > 0;
}

}  // namespace

std::string VerifierParametresVMP() { return RefusParametresRevision(); }

// Each security yields either a balanced pair of lines or none. The latent gains are only
// collected here.
TEcritureVMP PreparerEcritureVMP(TGenererEcritureAssistant& Gen) {
  TEcritureVMP r;
  int a, m, j;
  DecodeDate(DateRevision(), a, m, j);
  Gen.InitEcriture(a, m, MonnaieDossier(), JournalRevision(), false, ReferenceEcritureVMP);
  const TParamVMP p = LireParamVMP();
  const std::string dotation = CompleterZerosCompte(p.Dotation), reprise = CompleterZerosCompte(p.Reprise);
  const std::string provision = CompleterZerosCompte(p.Provision);
  const bool rn = RegimeFiscalDossier() == "RN";
  const auto ligne = [&](const std::string& Lib, Currency Debit, Currency Credit, const std::string& Compte) {
    Gen.AjouterLigne(j, "", Lib, Debit, Credit, Compte, "", 0, "", "", -1);
  };
  for (const TTitreVMP& t : TitresSelectionnes()) {
    const std::string cptProv = t.CptProv.empty() ? provision : t.CptProv;
    // The branches below test the rounded movement, so a residue that rounds to 0 is handled as no
    // movement.
    const Currency dr = Arrondi(t.DotRep);
    // Fresh for each security: the justification lines need its own amounts, which join the run's
    // totals at the end of the loop.
    TTotauxVMP s;
    Currency d;
    // The latent gain's difference with the previous exercise's, into the reintegration or the deduction.
    const auto ecart = [&](Currency G) {
      // Set before the flag is tested, so the justification shows the difference even for a
      // security without extras. With 500 the year before, a gain of 800 adds 300 to SXR and one
      // of 200 adds 300 to SXS. d stays 0 when this lambda is not called.
      d = G - t.PlusValueN1;
      if (!t.AvecExtras) return;
      if (d > Currency())
        s.SXR += Arrondi(d);
      else if (d < Currency())
        s.SXS += Abs(d);
    };
    // An allowance of 120 debits the allowance account and credits the provision by 120, then adds
    // 120 to SXS and 120 to S9D under "RN", or to SRSDC2 under another regime.
    if (dr > Currency()) {
      const std::string lib = "Dotation de l'exercice - " + t.Categ;
      ligne(lib, dr, Currency(), dotation);
      ligne(lib, Currency(), dr, cptProv);
      if (t.AvecExtras) s.SXS += dr;
      (rn ? s.S9D : s.SRSDC2) += dr;
      // An explicit 0 overwrites the latent gain that a previous run may have stored.
      r.PlusValues.emplace_back(t.Code, Currency());
    } else if (dr < Currency()) {
      // Without an opening provision no ledger line is made: the amount reaches only SXR and S9E,
      // and the security's recorded latent gain is left as it is.
      if (t.ProvOuv <= Currency()) {
        if (t.AvecExtras) s.SXR += Abs(dr);
      } else {
        const Currency e = EcartValeur(t);
        const Currency ouv = Arrondi(t.ProvOuv);
        // Once the market value exceeds the cost, the whole opening provision is released if it is
        // larger than the computed reversal. With 300 at opening and a movement of -250, 300 is
        // posted when e is -40, but 250 when e is 50.
        const Currency montant = e < Currency() && ouv > Abs(dr) ? ouv : Abs(dr);
        const std::string lib = "Reprise de l'exercice - " + t.Categ;
        ligne(lib, montant, Currency(), cptProv);
        ligne(lib, Currency(), montant, reprise);
        Currency g;
        bool gain = true;
        if (e < Currency()) {
          // A cost of 1000 against a market value of 1040 gives e = -40 and a latent gain of 40.
          g = Arrondi(Abs(e));
        } else {
          // Here cost is at or above market value, so only a positive latent value counts.
          // Otherwise ecart is skipped, nothing goes to SXS or SXR, and 0 is recorded.
          const Currency l = ValeurLatente(t);
          if (l > Currency())
            g = Arrondi(l);
          else
            gain = false;
        }
        if (gain) ecart(g);
        r.PlusValues.emplace_back(t.Code, g);
      }
      s.S9E += Abs(dr);
    } else if (EcartValeur(t) != Currency()) {
      // Reached with a movement of 0 when cost and market value differ. When they are equal
      // nothing is collected, and the stored latent gain stays.
      const Currency g = Arrondi(Abs(ValeurLatente(t)));
      ecart(g);
      r.PlusValues.emplace_back(t.Code, g);
    }
    const std::pair<const char*, Currency> montants[] = {
        {"SXS", s.SXS}, {"S9D", s.S9D}, {"SXR", s.SXR}, {"S9E", s.S9E}, {"SRSDC2", s.SRSDC2}};
    for (const auto& [code, mt] : montants) {
      // Only the codes the security feeds get a justification line: an allowance under "RN" with
      // extras gives two, SXS and S9D.
      if (mt == Currency()) continue;
      r.Justificatif.push_back({t.Categ, t.Lib, t.Cpt, code, t.DotRep, mt, t.PlusValueN, t.PlusValueN1, Abs(d), t.ProvClot, t.ProvOuv});
    }
    r.Totaux.SXS += s.SXS;
    r.Totaux.S9D += s.S9D;
    r.Totaux.SXR += s.SXR;
    r.Totaux.S9E += s.S9E;
    r.Totaux.SRSDC2 += s.SRSDC2;
  }
  // The totals are computed for every dossier and kept in the result, but reach the generator only
  // under this tax status.
  if (ImpositionDossier() == 'S') {
    const std::pair<const char*, std::pair<Currency, const char*>> extras[] = {
        {"SXS", {r.Totaux.SXS, ""}},
        {"S9D", {r.Totaux.S9D, LibelleProvision}},
        {"SXR", {r.Totaux.SXR, ""}},
        {"S9E", {r.Totaux.S9E, LibelleProvision}},
        {"SRSDC2", {r.Totaux.SRSDC2, LibelleProvision}}};
    // A total of 0 is written only over the value an earlier run left, which it then replaces.
    for (const auto& [code, v] : extras)
      if (v.first != Currency() || ValeurExtraStockee(code)) Gen._AjouterExtraComptable(code, 0, v.first, v.second);
  }
  // Finding the entry by its reference is what makes a rerun replace the previous entry instead of
  // adding a second one.
  Gen.NumeroEcritureEuro = ChercherEcritureParReference(ReferenceEcritureVMP, true);
  Gen.SousTitre = "Valeur mobilière de placement";
  Gen.SetFctCode("RVMP");
  Gen.SetTitreRapprochement("Rapprochement valeur mobilière de placement");
  return r;
}

void EnregistrerApresTransfertVMP(const TEcritureVMP& Ecriture) {
  TTransactionEcriture transaction(DataModuleBDDGuideRev().DatabaseD_REVISION());
  // Only the securities collected during preparation are updated; the others keep their stored
  // value.
  for (const auto& [code, g] : Ecriture.PlusValues)
    KELBdd::ExecuterSQL("DB_D_REVISION",
                        Format("UPDATE VMP SET VMP_PLUS_VALUE_N = %s WHERE (VMP_CODE = %d)", KELValSQL::Monnaie(g).c_str(), code));
  // Written again at every transfer: a total that became 0 leaves no row of the previous run behind.
  if (RegimeFiscalDossier() == "RN" && ImpositionDossier() == 'S') {
    // The label is part of the key EcrireLigneIS deletes by, so changing it would leave rows
    // stored under the old wording in place.
    EcrireLigneIS("XS", "Déduction VMP", Ecriture.Totaux.SXS);
    EcrireLigneIS("XR", "Réintégration VMP", Ecriture.Totaux.SXR);
  }
  // Validated last, so the latent gains and the tax rows are committed together.
  transaction.Valider();
}

// An empty return means the checks passed, not that the entry was transferred.
std::string GenererEcritureVMP(const std::function<void(TGenererEcritureAssistant&, const TEcritureVMP&)>& Traiter) {
  if (std::string refus = VerifierParametresVMP(); !refus.empty()) return refus;
  TGenererEcritureAssistant gen;
  const TEcritureVMP e = PreparerEcritureVMP(gen);
  Traiter(gen, e);
  if (gen.Transfert()) EnregistrerApresTransfertVMP(e);
  return {};
}

}  // namespace kel
