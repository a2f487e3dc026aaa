// The current-account interest entry (see ICCGeneration.h).
#include "yearend/partners/interest/ICCGeneration.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/context/EcrituresDossier.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/KELCodes.h"
#include "foundation/KELFormater.h"
#include "foundation/KELNombres.h"
#include "yearend/corporatetax/DetailIS.h"
#include "yearend/corporatetax/LignesIS.h"
#include "yearend/corporatetax/ValeursExtraComptablesIS.h"
#include "yearend/partners/interest/ICCParametres.h"
#include "yearend/partners/interest/U_ICC.h"

namespace kel {

namespace {

constexpr const char* LibelleDecompte = "Décompte Intérêts CC";
constexpr const char* LibelleReintegration = "Intérêts compte courant";

// N x T / 100 / Jours, rounded half away from zero to Decimales decimals.
Currency Interet(Currency N, Currency T, int32_t Jours, int Decimales) {
  // No day basis gives no interest, which also avoids a division by zero.
  if (Jours == 0) return Currency();
  // One step of the wanted precision in raw units of four decimals: 100 for two decimals, 1 for
  // four or more.
  int64_t pas = 1;
  for (int i = Decimales; i < 4; ++i) pas *= 10;
  // Both factors are raw values, so their product can exceed 64 bits and is held in 128.
  __int128 n = static_cast<__int128>(N.Brut()) * T.Brut();
  // Echelle removes the scale counted twice in the product. For 1,000 at 5 over 360 days to two
  // decimals, n is 500,000,000,000 and d is 36,000,000,000: the quotient 13.9 becomes 14 steps,
  // that is 0.14.
  const __int128 d = static_cast<__int128>(100) * Jours * Currency::Echelle * pas;
  const bool negatif = (n < 0) != (d < 0);
  if (n < 0) n = -n;
  const __int128 ad = d < 0 ? -d : d;
  __int128 q = n / ad;
  // The sign was set aside first, so a half moves away from zero for negative amounts too.
  if ((n % ad) * 2 >= ad) ++q;
  return Currency::DepuisBrut(static_cast<int64_t>((negatif ? -q : q) * pas));
}

Currency Monetaire(Currency N, Currency T, int32_t Jours) { return Interet(N, T, Jours, NbDecimalesMonetaires); }

}  // namespace

Currency InteretsNombres(Currency Nombres, Currency Taux, int32_t NbJours, int Decimales) {
  return Interet(Nombres, Taux, NbJours, Decimales);
}

namespace {

struct TCompteGestion {
  bool Dirigeant = false;
  Currency Taux;
};

}  // namespace

TInteretsICC CalculerInteretsCompte(Currency NombreTot, Currency NbrMaxTot, Currency TauxInt, Currency TauxMax, int32_t NbJours,
                                    int32_t LimiteEcriture) {
  TInteretsICC r;
  r.Brut = r.IntVers = Monetaire(NombreTot, TauxInt, NbJours);
  r.LimCap = Monetaire(NbrMaxTot, TauxInt, NbJours);
  // With a full interest of 500 and 300 allowed by the capital, limit mode 1 books 300 and leaves
  // no excess; other modes book 500 and leave 200 in DepasCap. The order matters, since the excess
  // is taken from the amount after the cap.
  if (LimiteEcriture == 1 && r.IntVers > r.LimCap) r.IntVers = r.LimCap;
  r.DepasCap = r.LimCap < Currency() ? Currency() : r.IntVers - r.LimCap;
  // A maximum rate of 0 means that no rate limit applies. The excess is measured on Brut, so
  // capping the entry does not reduce it.
  if (TauxMax != Currency()) {
    const Currency limite = Monetaire(NombreTot, TauxMax, NbJours);
    r.LimiteTaux = limite < Currency() ? Currency() : std::max(Currency(), r.Brut - limite);
  }
  return r;
}

Currency SoldeMoyenICC(const std::string& Compte, Currency SommeNombres, Currency NbMois) {
  // Sum / (months x 30): the months carry four decimals, so the divisor is NbMois.Brut() x 30 / 10 000.
  const Currency diviseur = Currency::DepuisBrut(NbMois.Brut() * 30);
  // A period of zero months has no average; 0 is returned instead of dividing by zero.
  if (diviseur == Currency()) return Currency();
  __int128 n = static_cast<__int128>(SommeNombres.Brut()) * Currency::Echelle;
  __int128 d = diviseur.Brut();
  // The sign is carried by the numerator alone, so the division and the rounding work on positive
  // numbers.
  if (d < 0) n = -n, d = -d;
  const bool negatif = n < 0;
  if (negatif) n = -n;
  __int128 q = n / d;
  const __int128 r2 = (n % d) * 2;
  // An exact half goes to the even quotient, unlike Interet: 2.5 raw units give 2 and 3.5 give 4.
  // As a plain case, a sum of 180,000 over 12 months is divided by 360 and gives 500.
  if (r2 > d || (r2 == d && q % 2 != 0)) ++q;
  const Currency moyenne = Currency::DepuisBrut(static_cast<int64_t>(negatif ? -q : q));
  // A negative average is brought to 0 for the accounts that ComparerCodes matches with 455;
  // others keep their sign.
  return moyenne < Currency() && ComparerCodes("455", Compte) ? Currency() : moyenne;
}

TEcritureICC PreparerEcritureICC(TGenererEcritureAssistant& Gen) {
  TEcritureICC e;
  InitialiserParametresICC(false, false);
  const std::vector<TLigneICC> lignes = CalculerTableICC(true);
  const TParametresICC p = LireParametresICC();
  // The entry is marked for reversal as soon as one of the two directions goes through an
  // accrued-interest account.
  e.Extourne = p.AffectationDusAux == 1 || p.AffectationDusPar == 1;

  std::map<std::string, TCompteGestion> gestion;
  for (std::unique_ptr<TKELQuery> q =
           KELBdd::CreerRequete("DB_D_REVISION", "SELECT ICC_GI_CPT, ICC_GI_DIR, ICC_GI_TAUX FROM ICC_GESINT");
       !q->Eof(); q->Next()) {
    const std::string cpt = q->FieldByName("ICC_GI_CPT").IsNull() ? std::string() : Trim(q->FieldByName("ICC_GI_CPT").AsString());
    gestion[cpt] = {
        !q->FieldByName("ICC_GI_DIR").IsNull() && q->FieldByName("ICC_GI_DIR").AsBoolean(),
        q->FieldByName("ICC_GI_TAUX").IsNull() ? Currency() : Currency::DepuisDouble(q->FieldByName("ICC_GI_TAUX").AsFloat())};
  }

  Gen.SetFctCode("RICC");
  int a = 0, m = 0, j = 0;
  const TDateTime revision = DateRevision();
  // The year and month open the entry, and the day j dates the lines added further down.
  DecodeDate(revision, a, m, j);
  // An entry already filed under this reference is looked up first, and its number is given to Gen
  // before InitEcriture.
  Gen.NumeroEcritureEuro = ChercherEcritureParReference(ReferenceEcritureICC, true);
  Gen.InitEcriture(a, m, MonnaieDossier(), JournalRevision(), e.Extourne, ReferenceEcritureICC);
  const TDateTime debut = DebutExercice();
  const Currency nbMois = NbMoisEntreDates(debut, revision);
  const Currency tauxMax = TauxMaxiDeductible();

  // The account rows with a balance, by account then date.
  std::map<std::string, std::vector<const TLigneICC*>> parCompte;
  // The map holds pointers into lignes, which must therefore stay unchanged until the loop over
  // the accounts is done.
  for (const TLigneICC& l : lignes)
    if (!l.Compte.empty() && l.SoldeCC != Currency()) parCompte[l.Compte].push_back(&l);

  for (const auto& [cpt, rangs] : parCompte) {
    TCompteGenereICC c;
    c.Compte = cpt;
    const auto g = gestion.find(cpt);
    c.Taux = g == gestion.end() ? Currency() : g->second.Taux;
    // A negative stored rate stands for the deductible maximum. It is replaced before TauxPlusHaut
    // is updated, so that the highest rate reflects the one really applied.
    if (c.Taux < Currency()) c.Taux = tauxMax;
    e.TauxPlusHaut = std::max(e.TauxPlusHaut, c.Taux);
    Currency nombreTot, nbrMaxTot, somme;
    for (const TLigneICC* l : rangs) {
      // The average counts only rows dated within the exercise, both ends included and times
      // ignored, while the interest totals below take all the account's rows.
      if (l->Date >= std::floor(debut) && l->Date <= std::floor(revision)) somme += l->NbrSolde;
      nombreTot += l->NbrSolde;
      nbrMaxTot += l->NbrMaxDed;
    }
    c.Moyenne = SoldeMoyenICC(cpt, somme, nbMois);
    // Recorded ahead of the rate test, so an account at rate 0 still gets its average.
    Gen._AjouterExtraComptable("SMA" + cpt, 0, 0, c.Moyenne, "", true, false);
    if (c.Taux != Currency()) {
      // Added once per account bearing a rate, so the same message can occur several times in the
      // list.
      if (tauxMax == Currency()) e.Avertissements.push_back(MessageTauxMaxiAbsent);
      c.Interets = CalculerInteretsCompte(nombreTot, nbrMaxTot, c.Taux, tauxMax, p.NbJours, p.LimiteEcriture);
      // Both excesses are added up: the part above the capital ceiling and the part above the
      // maximum rate.
      e.TotReint += c.Interets.DepasCap + c.Interets.LimiteTaux;
      const Currency iv = c.Interets.IntVers;
      const bool courus = p.AffectationDusAux == 1;
      // The partner's line names him once the interest goes through the accrued-interest setting, whatever the
      // account the line lands on.
      const std::string lib = courus ? "Int CC - " + LibelleCompte(cpt) : std::string(LibelleDecompte);
      // Positive interest is owed to the partner and credited here; its debit comes after the
      // loop, in one line for all the accounts.
      if (iv > Currency()) {
        const std::string compte = courus ? p.CptCourus : cpt;
        if (courus)
          Gen.AjouterLigne(j, "", lib, Currency(), iv, compte, taoChargeAPayer, coInteretCompteCourant, iv, false, 0, 0, "", 0,
                           "", false, "");
        else
          Gen.AjouterLigne(j, "", lib, Currency(), iv, compte, "", 0, "", "", -1);
        e.TotalIntVersC += iv;
      } else if (iv < Currency()) {
        // Interest due by the partner: on the receivable account when chosen, else on his current account.
        const bool aRecevoir = p.AffectationDusPar == 1;
        const std::string compte = aRecevoir ? p.CptARecevoir : cpt;
        if (courus && aRecevoir)
          Gen.AjouterLigne(j, "", lib, -iv, Currency(), compte, taoProduitARecevoir, coInteretCompteCourant, -iv, false, 0, 0, "",
                           0, "", false, "");
        else
          Gen.AjouterLigne(j, "", lib, -iv, Currency(), compte, "", 0, "", "", -1);
        e.TotalIntVersD += -iv;
      }
    }
    e.Comptes.push_back(c);
  }
  // One balancing line per direction: credits of 300 and 200 are matched by a single debit of 500.
  // The two directions are not netted against each other.
  if (e.TotalIntVersC != Currency())
    Gen.AjouterLigne(j, "", LibelleDecompte, e.TotalIntVersC, Currency(), p.CptCrediteurs, "", 0, "", "", -1);
  if (e.TotalIntVersD != Currency())
    Gen.AjouterLigne(j, "", LibelleDecompte, Currency(), e.TotalIntVersD, p.CptDebiteurs, "", 0, "", "", -1);
  if (e.TotReint != Currency()) Gen._AjouterExtraComptable("SSU", 0, e.TotReint, "");
  if (e.TauxPlusHaut > Currency()) Gen._AjouterExtraComptable("SZK", 0, e.TauxPlusHaut, "");
  Gen.SousTitre = "Calcul des intérêts de comptes courants";
  return e;
}

void EnregistrerApresTransfertICC(const TEcritureICC& Ecriture, bool CreerEcr) {
  const std::string regime = RegimeFiscalDossier();
  const bool imposee = ImpositionDossier() == 'S';
  // This regime keeps its add-back in its own detail file and extra-accounting value, so it leaves
  // before the corporate tax lines are touched.
  if (CreerEcr && regime == "RS" && imposee) {
    const Currency total =
        EcrireFichierDetailIS("2033B_DET1-1_", "247", "330", false, Ecriture.TotReint == Currency(), Ecriture.TotReint);
    EcrireValeurExtraComptable("RS330", true, total);
    return;
  }
  // A new entry replaces the add-back of the previous one even when no excess is left: the box must not keep
  // an amount that no entry justifies any more.
  if (!CreerEcr && Ecriture.TotReint == Currency()) return;
  // Old lines are found by their label, so the deletion and the addition below must keep using the
  // same constant; otherwise the add-backs would pile up.
  SupprimerLignesImpotSociete("WQ", "2058-A", LibelleReintegration, "SU");
  // Tested after the deletion on purpose: the previous add-back goes away even when the regime or
  // the taxation calls for no new one.
  if (!CreerEcr || regime != "RN" || !imposee) return;
  if (Ecriture.TotReint != Currency())
    AjouterLigneImpotSociete("WQ", "2058-A", "", 0, "SU", Ecriture.TotReint, LibelleReintegration);
  // The total is read back from the stored lines, so other amounts entered for the same box are
  // counted along with this one.
  EcrireValeurExtraComptable("BIC_2058A_WQ", false, TotalLignesImpotSociete("WQ", "2058-A"));
  EcrireFichierDetail2058A(
      "2058A_DET1-1_", "SELECT IS_LIB, IS_MT_SAIS FROM IMPOT_SOCIETE WHERE (IS_REF = \"WQ\") AND (IS_ETAT = \"2058-A\")", "WQ");
}

// False means that the revision parameters were refused and nothing was prepared; true does not
// tell whether the entry was transferred.
bool GenererEcritureICC(bool CreerEcr, const std::function<void(TGenererEcritureAssistant&, const TEcritureICC&)>& Traiter) {
  if (!VerifierParametresRevision()) return false;
  TGenererEcritureAssistant gen;
  const TEcritureICC e = PreparerEcritureICC(gen);
  // Traiter gets the prepared entry before the transfer and may still act on gen, whereas the
  // computed figures are const.
  Traiter(gen, e);
  // The tax add-backs follow only a successful transfer, so they are not written for an entry that
  // was not passed.
  if (gen.Transfert()) EnregistrerApresTransfertICC(e, CreerEcr);
  return true;
}

}  // namespace kel
