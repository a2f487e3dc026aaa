/*
 * Writes the accounting entries of ticked leasing contracts: monthly entries for the instalments
 * falling due, and one entry at the revision date for their prepaid and payable parts. Demarrer
 * comes first: it checks the contracts' dates, then Preparer loads the accounts and hooks the
 * generation steps onto the waiting windows of Choix. Those steps write through Gen and collect in
 * ListeEntierEcrParRefCreer the codes of the entries being replaced, which
 * SupprimerEcrituresRemplacees deletes in a separate step. The reference built from the financing
 * type, and from the month for instalments, is the link between an entry and its later search,
 * replacement or deletion.
 */
#include "yearend/leasing/GenerationCreditBail.h"

#include <algorithm>
#include <map>
#include <memory>

#include "accounting/Analytique.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "dossier/context/Monnaies.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "ui/TAttente.h"
#include "yearend/framework/UtilsORI.h"
#include "yearend/leasing/EngagementsCreditBail.h"
#include "yearend/leasing/OutilsCreditBail.h"
#include "yearend/loans/ChoixEcriture.h"

namespace kel {

namespace {

using creditbail::Arrondi;
using creditbail::BaseRevision;

// Wordings of the instalment lines for one financing type. Loyer ends with a colon and a space
// because the contract code is appended to it; Fournisseur labels the closing credit line.
struct TLibellesType {
  const char *Loyer, *TvaLoyer, *Assurance, *Fournisseur;
};

// Any type other than tfLocationFinanciere gets the crédit-bail wording, as in the other functions
// here that choose by type.
TLibellesType Libelles(TTypeFinancement Type) {
  if (Type == tfLocationFinanciere)
    return {"Location financière: ", "TVA sur location financière", "Assurance de location financière",
            "Loyer de location financière"};
  return {"Crédit-bail: ", "TVA sur crédit-bail", "Assurance de crédit-bail", "Redevance de crédit-bail"};
}

// Indexes 0 to 2 give the three sections and any other index gives CrCode; callers use 3 for it.
std::string Sections(const TEcheanceCreditBail& E, int i) {
  return i == 0 ? E.SecN1 : i == 1 ? E.SecN2 : i == 2 ? E.SecN3 : E.CrCode;
}

// The line, then its analytic split when the account carries one.
void Ligne(TGenererEcritureAssistant& Gen, int32_t Jour, const std::string& Libelle, Currency Debit, Currency Credit,
           const std::string& Compte, const TEcheanceCreditBail& S) {
  // The line goes in before its split: AjouterAnalytique is given no account or line number, only
  // the sections and the same debit and credit.
  Gen.AjouterLigne(Jour, "", Libelle, Debit, Credit, Compte, "", 0, "", "", -1);
  if (Gen.GererAnalytique() && CompteAnalytique(Compte))
    Gen.AjouterAnalytique(Sections(S, 0), Sections(S, 1), Sections(S, 2), Debit, Credit, Sections(S, 3));
}

// Same pairing of line and split as Ligne, with the annex and its code added. The annex amount is
// Debit + Credit, which works because callers leave one side at zero: a debit of 0 and a credit of
// 350 give 350.
void LigneAnnexe(TGenererEcritureAssistant& Gen, int32_t Jour, const std::string& Libelle, Currency Debit,
                 Currency Credit, const std::string& Compte, TAnnexeORI Annexe, TCodeORI Code,
                 const TEcheanceCreditBail& S) {
  Gen.AjouterLigne(Jour, "", Libelle, Debit, Credit, Compte, Annexe, Code, Debit + Credit, false, 0, 0, "", 0, "",
                   false, "");
  if (Gen.GererAnalytique() && CompteAnalytique(Compte))
    Gen.AjouterAnalytique(Sections(S, 0), Sections(S, 1), Sections(S, 2), Debit, Credit, Sections(S, 3));
}

// Day of the month only; the year and month of a line come from the InitEcriture call that opened
// its entry.
int32_t Jour(TDateTime Date) {
  int a = 0, m = 0, j = 0;
  DecodeDate(Date, a, m, j);
  return j;
}

// The element's amount and VAT billed with the line of that number: the first rent's on line 1, the later ones'
// after, nothing on the head line.
Currency MontantElement(const TLigneAutreElement& E, int32_t Numero) {
  return Numero == 1 ? E.Cbae_Mt_1 : Numero > 1 ? E.Cbae_Mt_2 : Currency();
}
// Follows the same line rule as MontantElement, so an element's amount and VAT are always taken
// from the same rent.
Currency TvaElement(const TLigneAutreElement& E, int32_t Numero) {
  return Numero == 1 ? E.Mt_TVA_1 : Numero > 1 ? E.Mt_TVA_2 : Currency();
}

// The enum's numeric value is compared directly with CB_TYPE_FINANCEMENT, so renumbering
// TTypeFinancement would change which contracts the queries select.
std::string TypeSql(TTypeFinancement T) { return std::to_string(static_cast<int>(T)); }

// Codes of zero or less are ignored, which lets callers pass on the -1 that
// ChercherEcrituresParReferenceCreditBail returns when it finds nothing.
void Supprimer(int32_t Code) {
  if (Code > 0) SupprimerEcriture(Code, false, true, {}, true, false, true, false);
}

}  // namespace

// This code is part of every reference below. Entries already written are found again by that
// text, so changing it would leave them neither replaced nor deleted.
std::string CodeORICreditBail(TTypeFinancement Type) { return Type == tfLocationFinanciere ? "RLOF" : "RCRB"; }
std::string ReferenceORICreditBail(TTypeFinancement Type) { return "ORI_" + CodeORICreditBail(Type); }
// The month is padded to two digits: March 2024 gives "ORI_RLOF_03_2024" for a location financière
// and "ORI_RCRB_03_2024" for a crédit-bail.
std::string ReferenceORIMoisCreditBail(TTypeFinancement Type, int32_t Mois, int32_t Annee) {
  return Format("ORI_%s_%.2d_%d", CodeORICreditBail(Type), Mois, Annee);
}
TCodeORI CodeORIFinancement(TTypeFinancement Type) {
  return Type == tfLocationFinanciere ? coLocationFinanciere : coCreditBail;
}
std::string TableChoixCreditBail(TTypeFinancement Type) {
  return Type == tfLocationFinanciere ? "TMP_LOC_FI_CHOIX_ECR" : "TMP_CB_CHOIX_ECR";
}
std::string TableJournalCreditBail(TTypeFinancement Type) {
  return Type == tfLocationFinanciere ? "LOC_FI_PARAM_ECR" : "CB_PARAM_ECR";
}

// Adds one instalment to the entry already opened on Gen: a debit for each positive part, then one
// supplier credit for their sum. InitEcriture must have been called before, as nothing here opens
// an entry.
void AjouterLignesEcheanceCreditBail(TGenererEcritureAssistant& Gen, const TCreditBail& Contrat,
                                     const creditbail::TParamCompte& Param, const TEcheanceCreditBail& Source) {
  // Worked on as a local value, since the conversion below overwrites the amounts while Source is
  // const.
  TEcheanceCreditBail e = Source;
  TListeAutreElement elements = Contrat.ListeAutreElement;
  const char dossier = MonnaieDossier();
  if (Contrat.Cb_Monnaie != dossier) {
    // The instalment's amounts and the element list are both converted, otherwise the comparison
    // of their sums further down would set two currencies against each other.
    for (Currency* m : {&e.Loyer, &e.Assurance, &e.Elements, &e.TvaElements, &e.TvaLoyer})
      *m = ConvertirMontantMonnaie(dossier, *m);
    elements.Convertir(dossier);
  }
  const Currency zero;
  // An instalment whose parts add up to zero or less leaves no line at all, not even an empty
  // supplier credit.
  if (Arrondi(e.Loyer + e.Assurance + e.TvaLoyer + e.Elements + e.TvaElements) <= zero) return;
  const TLibellesType lib = Libelles(Contrat.TypeFinancement());
  const int32_t jour = Jour(e.Date);
  Currency total;
  // Every debit goes through this lambda, so the total credited at the end is exactly what was
  // debited and the instalment balances whichever parts were skipped.
  const auto debit = [&](const std::string& Compte, Currency Montant, const std::string& Libelle) {
    Ligne(Gen, jour, Libelle, Montant, zero, Compte, e);
    total = Arrondi(total + Montant);
  };
  if (e.Loyer > zero) debit(CompleterZerosCompte(Contrat.Cpt_Code), e.Loyer, lib.Loyer + Contrat.Cb_Code);
  if (e.TvaLoyer > zero) debit(Param.Cbp_Tva_Deduct, e.TvaLoyer, lib.TvaLoyer);
  if (e.Assurance > zero) debit(CompleterZerosCompte(Contrat.CompteAssur()), e.Assurance, lib.Assurance);
  // The schedule holds only the sums of the other elements. To book each on its own account, the
  // detail is added up again for this instalment number and must match both sums.
  if (e.Elements > zero || e.TvaElements > zero) {
    Currency a, b;
    for (int32_t i = 0; i < elements.Count(); ++i) {
      a = Arrondi(a + MontantElement(elements.Lire(i), e.Numero));
      b = Arrondi(b + TvaElement(elements.Lire(i), e.Numero));
    }
    // A difference of one cent in either sum is enough to give up the detail. Elements of 30 and
    // 20 with VAT of 6 and 4 match a schedule of 50 and 10 and are booked one by one; if the
    // schedule says 55, a single 55 goes to Cbp_Autre_Elem and a single 10 to Cbp_Tva_Deduct.
    if (e.Elements != a || e.TvaElements != b) {
      // Amounts typed by hand on the schedule: they no longer split by element.
      if (e.Elements > zero) debit(CompleterZerosCompte(Param.Cbp_Autre_Elem), e.Elements, "Autres éléments");
      if (e.TvaElements > zero) debit(Param.Cbp_Tva_Deduct, e.TvaElements, "TVA sur autres éléments");
    } else {
      for (int32_t i = 0; i < elements.Count(); ++i) {
        const TLigneAutreElement el = elements.Lire(i);
        // An element can have an amount on the first rent and none on the later ones, or the
        // reverse, so the test is made for this instalment's number.
        if (MontantElement(el, e.Numero) <= zero) continue;
        debit(CompleterZerosCompte(el.Cpt_Code), MontantElement(el, e.Numero), el.Cbae_Libelle);
        if (TvaElement(el, e.Numero) > zero)
          debit(Param.Cbp_Tva_Deduct, TvaElement(el, e.Numero), "TVA sur " + el.Cbae_Libelle);
      }
    }
  }
  // The credit comes last because its amount is known only once the debits are written; it carries
  // the same sections as they do.
  Ligne(Gen, jour, lib.Fournisseur, zero, total, Contrat.CompteFournisseur(), e);
}

// Writes the instalments of one month, one entry per due day, all under the month's reference.
// Returns the number of entries opened: 0 when EcritureORIValidee holds for that reference or when
// nothing falls due.
int32_t GenererEcheancesMoisCreditBail(TGenererEcritureAssistant& Gen, TTypeFinancement Type,
                                       const creditbail::TParamCompte& Param, int32_t Annee, int32_t Mois,
                                       const std::string& Journal, TDateTime FinPeriode) {
  const std::string reference = ReferenceORIMoisCreditBail(Type, Mois, Annee);
  if (EcritureORIValidee(reference, false)) return 0;
  const KELValSQL& v = KELValSQLJet::Instance();
  const TDateTime debut = EncodeDate(Annee, Mois, 1);
  // The month stops at its last day or at FinPeriode, whichever is earlier: February 2024 runs to
  // the 29th, but only to the 15th if the period ends on 15/02/2024.
  const TDateTime fin = std::min(EncodeDate(Annee, Mois, KELDateHeure::NbJoursMois(Mois, Annee)), FinPeriode);
  // Head lines (number 0) and instalments without a positive sum are left out here, so no entry is
  // opened for them. The sort by date is essential: the loop starts a new entry whenever the day
  // changes.
  const std::string sql =
      "SELECT CBE_NUMERO, CBE_DATE, CBE_MT_LOYER, CBE_MT_ASSUR, CBE_MT_ELEM, CBE_MT_TVA_ELEM, CBE_MT_TVA_LOYER, "
      "CB_ECHEANCIER.CB_CODE, SEC_N1, SEC_N2, SEC_N3, CR_CODE FROM CREDIT_BAIL INNER JOIN CB_ECHEANCIER ON "
      "CREDIT_BAIL.CB_CODE = CB_ECHEANCIER.CB_CODE WHERE (CREDIT_BAIL.CB_COCHER = TRUE) AND (CB_TYPE_FINANCEMENT = " +
      TypeSql(Type) +
      ") AND (CBE_NUMERO > 0) AND ((CBE_MT_LOYER + CBE_MT_ASSUR + CBE_MT_ELEM + CBE_MT_TVA_ELEM + CBE_MT_TVA_LOYER) "
      "> 0) AND (CBE_DATE >= " + v.LaDate(debut) + ") AND (CBE_DATE <= " + v.LaDate(fin) +
      ") ORDER BY CBE_DATE, CB_ECHEANCIER.CB_CODE";
  int32_t ecritures = 0, jourPrecedent = 0;
  TCreditBail contrat;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseRevision, sql); !q->Eof(); q->Next()) {
    const auto texte = [&q](const char* Champ) { return q->FieldByName(Champ).AsString(); };
    TEcheanceCreditBail e;
    e.Date = q->FieldByName("CBE_DATE").AsDateTime();
    const int32_t jour = Jour(e.Date);
    // Comparing the day alone is enough because the query stays within one month. Due days 5, 5
    // and 20 give two entries, the first holding two contracts. Without the sort, a day coming
    // back later would open another entry.
    if (ecritures == 0 || jour != jourPrecedent) {
      Gen.InitEcriture(Annee, Mois, MonnaieDossier(), Journal, false, reference);
      ++ecritures;
    }
    jourPrecedent = jour;
    // The same contract object is moved from row to row; it supplies the accounts, currency and
    // element list, while the amounts come from the query.
    contrat.SetNumeroCreditBail(texte("CB_CODE"));
    e.Numero = creditbail::Entier(q->FieldByName("CBE_NUMERO"));
    e.Loyer = q->FieldByName("CBE_MT_LOYER").AsCurrency();
    e.Assurance = q->FieldByName("CBE_MT_ASSUR").AsCurrency();
    e.Elements = q->FieldByName("CBE_MT_ELEM").AsCurrency();
    e.TvaElements = q->FieldByName("CBE_MT_TVA_ELEM").AsCurrency();
    e.TvaLoyer = q->FieldByName("CBE_MT_TVA_LOYER").AsCurrency();
    e.SecN1 = texte("SEC_N1");
    e.SecN2 = texte("SEC_N2");
    e.SecN3 = texte("SEC_N3");
    e.CrCode = texte("CR_CODE");
    AjouterLignesEcheanceCreditBail(Gen, contrat, Param, e);
  }
  return ecritures;
}

// Feeds the choice screen with each distinct due date from the exercise start to the end of the
// period, along with the code of the entry already existing for its month.
void ChargerEcheancesCreditBail(TChoixEcriture& Choix, TTypeFinancement Type) {
  const KELValSQL& v = KELValSQLJet::Instance();
  const TDateTime revision = DateRevision();
  bool rupture = false;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           BaseRevision,
           "SELECT DISTINCT CBE_DATE FROM CREDIT_BAIL INNER JOIN CB_ECHEANCIER ON CREDIT_BAIL.CB_CODE = "
           "CB_ECHEANCIER.CB_CODE WHERE (CBE_DATE >= " + v.LaDate(DebutExercice()) + ") AND (CBE_DATE <= " +
               v.LaDate(Choix.DateFinPeriode()) + ") AND (CREDIT_BAIL.CB_COCHER = TRUE) AND (CB_TYPE_FINANCEMENT = " +
               TypeSql(Type) +
               ") AND (CBE_MT_LOYER + CBE_MT_ASSUR + CBE_MT_ELEM + CBE_MT_TVA_ELEM + CBE_MT_TVA_LOYER > 0) ORDER BY "
               "CBE_DATE");
       !q->Eof(); q->Next()) {
    const TDateTime date = q->Fields()[0]->AsDateTime();
    int a = 0, m = 0, j = 0;
    DecodeDate(date, a, m, j);
    Choix.AttenteChargement.SetPosition(Choix.AttenteChargement.Position() + 1);
    Choix.AttenteChargement.SetTexte("Chargement de " + FormatDateTime("dd/mm/yyyy", date));
    // The search is by month, so two due dates in the same month receive the same entry code; -1
    // stands for a month without an entry.
    const int32_t code = ChercherEcritureParReference(ReferenceORIMoisCreditBail(Type, m, a), false);
    // True once only, for the first date past the revision date. With a revision on 31/12 and
    // dates 15/11, 15/12, 15/01 and 15/02, only 15/01 is marked. This relies on the query's order
    // by date.
    const bool premiereApres = !rupture && date > revision;
    rupture = rupture || premiereApres;
    Choix.AjouterDate(code > 0 ? code : -1, premiereApres, date);
  }
}

// Writes a single entry at the revision date for all ticked contracts of the type, moving the
// prepaid or payable share of their instalments out of or into the charges. Returns true only if
// an entry was started. Attente may be null.
bool GenererChargesFinAnneeCreditBail(TGenererEcritureAssistant& Gen, TTypeFinancement Type,
                                      const creditbail::TParamCompte& Param, TAttente* Attente) {
  if (EcritureORIValidee(ReferenceORICreditBail(Type), false)) return false;
  const TDateTime revision = DateRevision();
  int annee = 0, mois = 0, jour = 0;
  DecodeDate(revision, annee, mois, jour);
  const char dossier = MonnaieDossier();
  const TCodeORI code = CodeORIFinancement(Type);
  const Currency zero;
  // The entry is started with its first line: no contract with a part at the revision date, no entry.
  bool commencee = false;
  TCreditBail contrat;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           BaseRevision, "SELECT CB_CODE, SEC_N1, SEC_N2, SEC_N3, CR_CODE FROM CREDIT_BAIL WHERE (CB_COCHER = TRUE) "
                         "AND (CB_TYPE_FINANCEMENT = " + TypeSql(Type) + ") ORDER BY CB_CODE");
       !q->Eof(); q->Next()) {
    const std::string numero = q->FieldByName("CB_CODE").AsString();
    if (Attente != nullptr) {
      Attente->SetPosition(Attente->Position() + 1);
      Attente->SetTexte("Traitement de " + numero);
    }
    // The contract's own sections: the analytic split does not follow the last due date written.
    TEcheanceCreditBail s;
    s.SecN1 = q->FieldByName("SEC_N1").AsString();
    s.SecN2 = q->FieldByName("SEC_N2").AsString();
    s.SecN3 = q->FieldByName("SEC_N3").AsString();
    s.CrCode = q->FieldByName("CR_CODE").AsString();
    contrat.SetNumeroCreditBail(numero);
    // The full schedule is loaded before the contract is asked for the instalments that concern
    // the year-end entry.
    contrat.Echeancier().ChargerTout();
    TListeEcheance lignes;
    contrat.ChercherEcheanceEcritureFinAnnee(lignes);
    const std::string libelle = contrat.Cb_Code + " " + contrat.Cb_Objet;
    const std::string compteLoyer = CompleterZerosCompte(contrat.Cpt_Code);
    const std::string compteAssur = CompleterZerosCompte(contrat.CompteAssur());
    for (int32_t i = 0; i < lignes.Count(); ++i) {
      const TLigneEcheance brute = lignes.Lire(i);
      // Position 0 is treated below as prepaid and 1 as payable; an instalment in any other
      // position has no share to book at the revision date.
      const int32_t position = PositionDateEcheance(brute.Cbe_Per_Deb, brute.Cbe_Per_Fin, brute.Cbe_Date, revision);
      if (position != 0 && position != 1) continue;
      // One prorata serves both the instalment and its elements, so that the detail lines and the
      // balancing total rest on the same share.
      const TProrata prorata = CalculerProrataRevision(position, brute.Cbe_Per_Deb, brute.Cbe_Per_Fin);
      // The share is taken in the contract's currency first and converted afterwards; the elements
      // below follow the same order.
      TLigneEcheance l = TCreditBail::ProratiserLigneEcheance(brute, prorata);
      if (contrat.Cb_Monnaie != dossier) l = TCreditBail::ConvertirLigneEcheance(l, dossier);
      const Currency r = l.Cbe_Mt_Loyer, assur = l.Cbe_Mt_Assur;
      // VAT on the rent counts only for a payable instalment, and only if the contract recovers
      // VAT at a rate above zero. A prepaid instalment moves its charge without VAT.
      const Currency tva = position == 1 && contrat.Cb_Tva_Recup && contrat.Cb_Tx_TVA > zero ? l.Cbe_Mt_TVA_Loyer : zero;
      // The head line is excluded because MontantElement and TvaElement give nothing for number 0.
      const bool avecElements = brute.Cbe_Mt_Elem > zero && brute.Cbe_Numero >= 1;
      TListeAutreElement elements;
      Currency e, ev;
      if (avecElements) {
        // Refreshed for every instalment, since Proratiser and Convertir apply to the list the
        // share of this one instalment.
        contrat.RafraichirListeAutreElement();
        elements = contrat.ListeAutreElement;
        elements.Proratiser(prorata);
        if (contrat.Cb_Monnaie != dossier) elements.Convertir(dossier);
        for (int32_t k = 0; k < elements.Count(); ++k) {
          e = Arrondi(e + MontantElement(elements.Lire(k), brute.Cbe_Numero));
          ev = Arrondi(ev + TvaElement(elements.Lire(k), brute.Cbe_Numero));
        }
      }
      // Must equal the sum of the detail lines below. Payable: rent 100, insurance 10, VAT 20,
      // element 5 and its VAT 1 give a credit of 136. Prepaid: the same shares give a debit of
      // 115, as both VAT amounts stay out.
      const Currency total = Arrondi(r + assur + tva + e + (position == 1 ? ev : zero));
      if (!commencee) {
        Gen.InitEcriture(annee, mois, dossier, JournalRevision(), true, ReferenceORICreditBail(Type));
        commencee = true;
      }
      // Prepaid: the share belonging to the next period is credited back to the charge accounts,
      // and the whole of it is debited to Cbp_Cca with its annex line.
      if (position == 0) {
        LigneAnnexe(Gen, jour, libelle, total, zero, Param.Cbp_Cca, taoChargeConstateAvance, code, s);
        Ligne(Gen, jour, libelle, zero, r, compteLoyer, s);
        if (assur != zero) Ligne(Gen, jour, libelle, zero, assur, compteAssur, s);
        for (int32_t k = 0; avecElements && k < elements.Count(); ++k) {
          const TLigneAutreElement el = elements.Lire(k);
          if (MontantElement(el, brute.Cbe_Numero) != zero)
            Ligne(Gen, jour, el.Cbae_Libelle, zero, MontantElement(el, brute.Cbe_Numero),
                  CompleterZerosCompte(el.Cpt_Code), s);
        }
      } else {
        // Payable: the mirror image, with the charges and their VAT debited and the whole credited
        // to Cbp_Four_Non_Parv. Its VAT goes to Cbp_Tva_Non_Parv, not to the deductible account
        // used for the monthly instalments.
        Ligne(Gen, jour, libelle, r, zero, compteLoyer, s);
        if (tva != zero) Ligne(Gen, jour, libelle, tva, zero, Param.Cbp_Tva_Non_Parv, s);
        if (assur != zero) Ligne(Gen, jour, libelle, assur, zero, compteAssur, s);
        for (int32_t k = 0; avecElements && k < elements.Count(); ++k) {
          const TLigneAutreElement el = elements.Lire(k);
          if (MontantElement(el, brute.Cbe_Numero) != zero)
            Ligne(Gen, jour, el.Cbae_Libelle, MontantElement(el, brute.Cbe_Numero), zero,
                  CompleterZerosCompte(el.Cpt_Code), s);
        }
        // A second pass over the elements, so that their VAT lines come after all their amount
        // lines.
        for (int32_t k = 0; avecElements && k < elements.Count(); ++k) {
          const TLigneAutreElement el = elements.Lire(k);
          if (TvaElement(el, brute.Cbe_Numero) != zero)
            Ligne(Gen, jour, el.Cbae_Libelle, TvaElement(el, brute.Cbe_Numero), zero, Param.Cbp_Tva_Non_Parv, s);
        }
        LigneAnnexe(Gen, jour, libelle, zero, total, Param.Cbp_Four_Non_Parv, taoChargeAPayer, code, s);
      }
    }
  }
  return commencee;
}

// Returns true when generation may go on: either every ticked contract has due dates reaching the
// period, or the user accepts the warning. Cancelling gives false.
bool ControlerCreditBailHorsPeriode(TTypeFinancement Type) {
  // First and last due date of each ticked contract, an empty date counting for none.
  std::map<std::string, std::pair<TDateTime, TDateTime>> bornes;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           BaseRevision, "SELECT CB_ECHEANCIER.CB_CODE, CBE_DATE FROM CB_ECHEANCIER INNER JOIN CREDIT_BAIL ON "
                         "CB_ECHEANCIER.CB_CODE = CREDIT_BAIL.CB_CODE WHERE CB_COCHER = TRUE AND CB_TYPE_FINANCEMENT = " +
                             TypeSql(Type));
       !q->Eof(); q->Next()) {
    if (q->FieldByName("CBE_DATE").IsNull()) continue;
    const TDateTime date = q->FieldByName("CBE_DATE").AsDateTime();
    if (date < 1) continue;
    // The first date met serves as both bounds, and later ones widen them, so the rows need no
    // particular order.
    auto [it, nouveau] = bornes.try_emplace(q->FieldByName("CB_CODE").AsString(), date, date);
    if (!nouveau) {
      it->second.first = std::min(it->second.first, date);
      it->second.second = std::max(it->second.second, date);
    }
  }
  bool horsPeriode = false;
  // With an exercise from 01/01/2024 and a revision on 31/12/2024, a contract last due in 11/2023
  // or first due in 02/2025 raises the warning. A contract without any dated instalment is not in
  // the map and raises none.
  for (const auto& [code, b] : bornes)
    if (b.second < DebutExercice() || b.first > DateRevision()) horsPeriode = true;
  if (!horsPeriode) return true;
  return KelMessageDlg::Afficher("Il existe un ou plusieurs biens dont \r\n"
                                 "  - soit la première échéance est postérieure à la date de révision,\r\n"
                                 "  - soit la date de dernière échéance est antérieure à la date de début "
                                 "d'exercice.\r\nVoulez-vous continuer ?",
                                 mtWarning, mbOKCancel) == mrOk;
}

// Lists the codes of the extra-accounting values for the type; Preparer hands the list to the
// choice screen.
std::vector<std::string> CodesExtraComptablesCreditBail(TTypeFinancement Type) {
  if (Type == tfLocationFinanciere) {
    std::vector<std::string> codes{"SA060832"};
    // The loop adds S315L3C0 to S315L3C4, making six codes in all for this type.
    for (int32_t i = 0; i < 5; ++i) codes.push_back("S315L3C" + std::to_string(i));
    return codes;
  }
  std::vector<std::string> codes;
  // The first codes depend on the dossier's reference chart: two for "AGR", three for any other.
  if (PlanReferenceDossier() == "AGR")
    codes = {"SZA", "SZB"};
  else
    codes = {"SJ7", "SYQ", "SYR"};
  codes.push_back("SA060831");
  for (int32_t i = 0; i < 5; ++i) codes.push_back("S315L2C" + std::to_string(i));
  TTabExtra tab;
  InitialiserTabExtra(tab);
  // The codes of the annex table are read from the table itself, so an entry added by
  // InitialiserTabExtra is listed here without further change.
  for (const TExtraComptable& e : tab) codes.push_back(e.Code);
  return codes;
}

// Finds all entries bearing a reference, since a month can have one per due day. The result is
// never empty: a blank reference or a search without match gives the single value -1. With
// CoteFinExercice, only entries on the revision's side of the exercise end are kept.
std::vector<int32_t> ChercherEcrituresParReferenceCreditBail(const std::string& Reference, bool CoteFinExercice) {
  std::vector<int32_t> codes;
  if (!Trim(Reference).empty()) {
    const std::string ref = KELValSQLJet::Instance().Texte(Reference);
    if (!CoteFinExercice) {
      for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
               "DB_D_COMPTA", "SELECT ECR_CODE FROM ECRITURE WHERE ECR_REF = " + ref + " ORDER BY ECR_CODE");
           !q->Eof(); q->Next())
        codes.push_back(q->Fields()[0]->AsInteger());
    } else {
      // The side of the exercise end the revision works on: after it when the revision date is past it.
      const bool apres = FinExercice() < DateRevision();
      for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
               "DB_D_COMPTA", "SELECT DISTINCT ECRITURE.ECR_CODE, ECR_ANNEE, ECR_MOIS, LE_JOUR FROM ECRITURE INNER "
                              "JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE ECR_REF = " +
                                  ref + " ORDER BY ECRITURE.ECR_CODE");
           !q->Eof(); q->Next()) {
        const int32_t annee = q->FieldByName("ECR_ANNEE").AsInteger(), mois = q->FieldByName("ECR_MOIS").AsInteger();
        const int32_t jour = q->FieldByName("LE_JOUR").AsInteger();
        // A month outside 1 to 12 cannot make a date, so the row is dropped before NbJoursMois and
        // EncodeDate use it.
        if (mois < 1 || mois > 12) continue;
        // The day is brought into the month before encoding: 31 in April becomes 30, and 0 becomes
        // 1.
        const TDateTime date = EncodeDate(annee, mois, std::max(1, std::min(jour, KELDateHeure::NbJoursMois(mois, annee))));
        const int32_t code = q->FieldByName("ECR_CODE").AsInteger();
        // An entry comes back once per distinct day of its lines, hence the duplicate test. If the
        // exercise ends on 31/12/2024 and the revision is on 31/03/2025, only entries with a line
        // after 31/12 are kept; with a revision on 31/12 itself, only those with a line up to that
        // day.
        if ((date > FinExercice()) == apres && std::find(codes.begin(), codes.end(), code) == codes.end())
          codes.push_back(code);
      }
    }
  }
  if (codes.empty()) codes.push_back(-1);
  return codes;
}

TGenerationCreditBail::TGenerationCreditBail(TChoixEcriture& Choix, TGenererEcritureAssistant& Gen,
                                             TTypeFinancement Type)
    : Type(Type), Choix(Choix), Gen(Gen) {}

// To be called before the generation steps. It empties the list of replaced entries left by an
// earlier run, and if the user cancels the warning it returns false with nothing prepared and no
// step hooked.
bool TGenerationCreditBail::Demarrer() {
  ListeEntierEcrParRefCreer.clear();
  if (!ControlerCreditBailHorsPeriode(Type)) return false;
  Preparer();
  return true;
}

void TGenerationCreditBail::Preparer() {
  ChargerParamCompteCreditBail(Type, ParamCompte);
  {
    // Choix must already know its parameter table. The first row gives the journal for the
    // instalments; if the table is empty, the journal held by Choix is left as it is.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseRevision, "SELECT JNL_CODE FROM " + Choix.FTableParamJournal);
    if (!q->Eof()) Choix.SetJnlCodeEch(q->Fields()[0]->AsString());
  }
  if (Type == tfCreditBail) Choix.CocheInclureNP1 = false;
  Choix.FNumeroTableTmp = Gen.NumeroTableTmp();
  Choix.FListeExtraComptable = CodesExtraComptablesCreditBail(Type);
  Choix.FNumEcrFinAnnee = ChercherEcritureParReference(ReferenceORICreditBail(Type), true);
  // These handlers capture this, so the object must live as long as the waiting windows of Choix
  // can still run them.
  Choix.AttenteChargement.SurTraitement = [this](TAttente*) { ChargerEcheances(); };
  Choix.AttenteEcheance.SurTraitement = [this](TAttente*) { GenererEcheances(); };
  Choix.AttenteFinAnnee.SurTraitement = [this](TAttente*) { GenererChargesFinAnnee(); };
  Choix.AttenteExtraComptable.SurTraitement = [this](TAttente*) { GenererExtraComptables(); };
  // Counts with the same filter as the loop of GenererChargesFinAnneeCreditBail, which advances
  // one step per contract, so the bar ends at its maximum.
  const int32_t contrats = KELBdd::CompterNbEnregRequete(
      BaseRevision, "SELECT CB_CODE FROM CREDIT_BAIL WHERE (CB_COCHER = TRUE) AND (CB_TYPE_FINANCEMENT = " +
                        TypeSql(Type) + ")");
  Choix.AttenteFinAnnee.SetValeurMax(contrats);
  // The crédit-bail values step once per contract and once per amount of its annex table; the location
  // financière values have no step.
  Choix.AttenteExtraComptable.SetValeurMax(Type == tfCreditBail ? contrats * (1 + 36) : 0);
}

void TGenerationCreditBail::ChargerEcheances() { ChargerEcheancesCreditBail(Choix, Type); }

// Handles each month according to the action chosen: creation writes the new entries and only
// notes the old ones, deletion removes the old ones at once, and any other action merely advances
// the bar.
void TGenerationCreditBail::GenererEcheances() {
  int32_t position = 0;
  for (const TPeriodeChoix& p : Choix.Periodes()) {
    Choix.AttenteEcheance.SetPosition(++position);
    const std::string reference = ReferenceORIMoisCreditBail(Type, p.Mois, p.Annee);
    if (p.Action == tacCreer) {
      Choix.AttenteEcheance.SetTexte(Format("Génération en cours %.2d/%d", p.Mois, p.Annee));
      // The old codes are gathered before the new entries are written under the same reference, so
      // that the list is drawn up from what existed beforehand. A code already noted is not added
      // twice, and a -1 may enter the list without effect.
      if (p.EcrCode > 0) ListeEntierEcrParRefCreer.push_back(p.EcrCode);
      for (int32_t code : ChercherEcrituresParReferenceCreditBail(reference, false))
        if (std::find(ListeEntierEcrParRefCreer.begin(), ListeEntierEcrParRefCreer.end(), code) ==
            ListeEntierEcrParRefCreer.end())
          ListeEntierEcrParRefCreer.push_back(code);
      GenererEcheancesMoisCreditBail(Gen, Type, ParamCompte, p.Annee, p.Mois, Choix.JnlCodeEch(),
                                     Choix.DateFinPeriode());
    } else if (p.Action == tacSupprimer) {
      // Replaced for each deleted month, so after the loop this list holds only the last one's
      // codes.
      ListeEntierEcrParRefSuppr = ChercherEcrituresParReferenceCreditBail(reference, false);
      Choix.AttenteEcheance.SetTexte(Format("Suppression en cours %.2d/%d", p.Mois, p.Annee));
      for (int32_t code : ListeEntierEcrParRefSuppr) Supprimer(code);
    }
  }
}

// Notes the existing year-end entries on the revision's side of the exercise end before writing
// the new one; an entry with the same reference on the other side belongs to another closing and
// is not noted.
void TGenerationCreditBail::GenererChargesFinAnnee() {
  for (int32_t code : ChercherEcrituresParReferenceCreditBail(ReferenceORICreditBail(Type), true))
    ListeEntierEcrParRefCreer.push_back(code);
  ChargerParamCompteCreditBail(Type, ParamCompte);
  // The generation advances from the current position, so a second run would start from the old
  // one without this reset.
  Choix.AttenteFinAnnee.SetPosition(0);
  GenererChargesFinAnneeCreditBail(Gen, Type, ParamCompte, &Choix.AttenteFinAnnee);
}

// The kel:: prefix is needed for GenererExtraComptables: inside the class, the member of the same
// name hides the free function and the call would not reach it.
void TGenerationCreditBail::GenererExtraComptables() {
  if (Type == tfLocationFinanciere)
    kel::GenererExtraComptablesLocFi(Gen);
  else
    kel::GenererExtraComptables(Gen, &Choix.AttenteExtraComptable);
}

// Deletes the entries noted by the two generation steps; until it is called, old entries to be
// replaced still exist. The list is not emptied here but by the next Demarrer. Attente may be
// null.
void TGenerationCreditBail::SupprimerEcrituresRemplacees(TAttente* Attente) {
  int32_t position = 0;
  for (int32_t code : ListeEntierEcrParRefCreer) {
    if (Attente != nullptr) {
      Attente->SetPosition(++position);
      Attente->SetTexte(Format("Mise à jour des écritures. %d", code));
    }
    Supprimer(code);
  }
}

}  // namespace kel
