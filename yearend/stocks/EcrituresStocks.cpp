// The stocks assistant's entries (see EcrituresStocks.h).
#include "yearend/stocks/EcrituresStocks.h"

#include <algorithm>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "yearend/framework/UtilsORI.h"
#include "yearend/stocks/OutilsStocks.h"

namespace kel {

using namespace outils_stocks;

namespace {

// A default Currency is zero, here and in the sign tests of the functions below.
Currency Abs(Currency C) { return C < Currency() ? -C : C; }

// A message of the run: into the list when unattended, else shown.
void Signaler(TPreparationStocks& P, bool Auto, const std::string& Message, TMsgDlgType Type) {
  // The dialog type is dropped in an unattended run: the text alone is kept, and
  // GenererEcrituresStocksAuto copies it into its result.
  if (Auto) P.Messages.push_back(Message);
  else KelMessageDlg::Afficher(Message, Type, mbOKSeul);
}

bool EcritureValideeCote(const char* Reference) { return EcritureORIValidee(Reference, true); }

// An earlier run left a value other than 0 for "S6R" in the period, in the month where the generator writes it
// (that of the revision date, 0 in the exercise end's month).
bool S6RStocke(int32_t Periode) {
  // The exercise end may fall in any month, so both dates are split and compared by year and
  // month.
  int ar = 0, mr = 0, jr = 0, af = 0, mf = 0, jf = 0;
  DecodeDate(DateRevision(), ar, mr, jr);
  DecodeDate(FinExercice(), af, mf, jf);
  // With an exercise ending on 31 December, a revision date in that same December gives 0 and one
  // of 30 June gives 6. The year counts too: a December of another year gives 12.
  const int32_t mois = (ar == af && mr == mf) ? 0 : mr;
  // The period number picks the column, so period 2 reads EC_V2. A row that holds 0 is not
  // counted, as there is nothing in it to replace.
  return KELBdd::CompterNbEnregRequete(
             "DB_D_COMPTA", Format("SELECT EC_CODE FROM EXTRA_COMPTABLE WHERE EC_CODE = \"S6R\" AND EC_MOIS = %d AND EC_V%d <> 0", mois, Periode)) > 0;
}

}  // namespace

int32_t EcritureStocksPeriode(const std::string& Reference) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT ECR_CODE FROM ECRITURE WHERE (ECR_REF = " + Jet().Texte(Reference) + ") AND " + PeriodeStocks().ClauseDate() +
                         " ORDER BY ECR_CODE");
  // The codes come in ascending order and each overwrites the one before, so entries 41 and 57
  // give 57. With no row the initial 0 is returned, which the callers test with > 0.
  int32_t code = 0;
  for (q->First(); !q->Eof(); q->Next()) code = q->FieldByName("ECR_CODE").AsInteger();
  return code;
}

// Works in two halves, stock then depreciation: each checks the validation, reads its rows, and
// opens an entry in Gen before adding lines to it. The generator's general settings come last,
// once both validation flags are known, because they decide which earlier entries may be replaced.
TPreparationStocks PreparerEcrituresStocks(TGenererEcritureAssistant& Gen, TTypeEcrStocks Type, bool Creation, bool Auto) {
  TPreparationStocks r;
  const TPeriodeStocks p = PeriodeStocks();
  int an = 0, mois = 0, jour = 0;
  DecodeDate(DateRevision(), an, mois, jour);
  const std::string journal = JournalRevision();
  // The combined kind tEcrStocksProv sets both this flag and the next, so both halves run.
  const bool stocks = Type == tEcrStocks || Type == tEcrStocksProv;
  const bool prov = Type == tEcrProv || Type == tEcrStocksProv;
  // Without Creation both numbers stay 0 and the generator's list of entries to replace is left
  // untouched further down.
  if (Creation) {
    if (stocks) r.AncienneStock = EcritureStocksPeriode(ReferenceEcrStocks);
    if (prov) r.AncienneProv = EcritureStocksPeriode(ReferenceEcrProv);
  }
  const int32_t longueur = LongueurCompteDossier();
  // Each line takes the day of the revision date. Accounts are padded with zeros to the dossier's
  // length, so that codes read from STOCK_SAISIE and from STOCK_PARAM are written in the same
  // form.
  const auto ligne = [&](const std::string& Lib, Currency Debit, Currency Credit, const std::string& Compte) {
    Gen.AjouterLigne(jour, "", Lib, Debit, Credit, CompleterZerosCompte(Compte, longueur), "", 0, "", "", -1);
  };

  // The stock entry.
  r.StockValidee = EcritureValideeCote(ReferenceEcrStocks);
  if (r.StockValidee) {
    Signaler(r, Auto, "Les écritures de stock sont validées !", mtWarning);
  } else {
    Gen.MultiEcriture = true;
    if (stocks) {
      bool rangee = false;
      const bool nonDetaille = DetailStockNonDetaille(rangee);
      // Detail is used when rangee came back true and the function answered false. If rangee stays
      // false, the answer is ignored and each account is written by its single amount.
      const bool detaille = rangee && !nonDetaille;
      // Accounts in 39 belong to the depreciation entry below and are excluded here, so that no
      // account is written in both. The asterisk is the Jet wildcard.
      std::unique_ptr<TKELQuery> q = LireRevision("SELECT CPT_CODE, " + p.ColonneEnCours() + ", " + p.ColonneDetail() +
                                                  " FROM STOCK_SAISIE WHERE (CPT_CODE LIKE \"3*\") AND (CPT_CODE NOT LIKE \"39*\") "
                                                  "ORDER BY CPT_CODE");
      // Tested before InitEcriture, so that no entry is opened when there is no stock account to
      // put in it.
      if (q->Eof()) {
        Signaler(r, Auto, "Il n'existe aucune écriture de stocks à éditer.", mtInformation);
      } else {
        Gen.InitEcriture(an, mois, MonnaieDossier(), journal, true, ReferenceEcrStocks);
        for (q->First(); !q->Eof(); q->Next()) {
          const std::string compte = Texte(*q, "CPT_CODE");
          // The counterpart account comes from the settings row of this stock account; it is read
          // once and serves all the pairs of the account.
          const std::string variation =
              Trim(KELBdd::RecupererValeurChampStr("DB_D_REVISION", "STOCK_PARAM", "CPT_CODE", compte, "STO_VAR"));
          // Writes two opposite lines of the same amount, so the entry stays balanced whatever the
          // number of pairs. An amount of 1500 debits the stock account and credits the variation
          // account by 1500; -200 credits the stock account and debits the variation account by
          // 200, since the amounts passed are positive. Zero writes nothing.
          const auto paire = [&](Currency A, const std::string& Lib) {
            if (A > Currency()) {
              ligne(Lib, A, Currency(), compte);
              ligne(Lib, Currency(), A, variation);
            } else if (A < Currency()) {
              ligne(Lib, Currency(), Abs(A), compte);
              ligne(Lib, Abs(A), Currency(), variation);
            }
          };
          // Both the general choice and the account's own flag for the side must be set; otherwise
          // the account's amount is used.
          if (detaille && Booleen(*q, p.ColonneDetail())) {
            std::unique_ptr<TKELQuery> d = LireRevision(Format("SELECT SD_LIB, SD_MT_STOCK FROM STOCK_DETAIL WHERE (SD_CPT_STOCK = %s) AND "
                                                               "(SD_NP1 = %s) ORDER BY SD_DATE",
                                                               Jet().Texte(compte).c_str(), p.NP1 ? "TRUE" : "FALSE"));
            // Each detail line makes its own pair, so an account with stored values of 300 and 450
            // gets four lines, not two of 750.
            for (d->First(); !d->Eof(); d->Next()) {
              const std::string lib = Texte(*d, "SD_LIB");
              paire(Montant(*d, "SD_MT_STOCK"), lib.empty() ? "Stocks" : "Stocks - " + lib);
            }
          } else {
            paire(Montant(*q, p.ColonneEnCours()), "Stocks");
          }
        }
      }
    }
  }

  // The depreciation entry.
  r.ProvValidee = EcritureValideeCote(ReferenceEcrProv);
  if (r.ProvValidee) {
    Signaler(r, Auto, "Les écritures de provisions sont validées !", mtWarning);
  } else if (prov) {
    // The depreciation entry records a change, so it needs the previous amount as well as the
    // current one.
    std::unique_ptr<TKELQuery> q = LireRevision("SELECT CPT_CODE, " + p.ColonneEnCours() + ", " + p.ColonnePrecedente() +
                                                " FROM STOCK_SAISIE WHERE (CPT_CODE LIKE \"39*\") ORDER BY CPT_CODE");
    if (q->Eof()) {
      Signaler(r, Auto, "Il n'existe aucune écriture de provision à éditer.", mtInformation);
    } else {
      Gen.InitEcriture(an, mois, MonnaieDossier(), journal, false, ReferenceEcrProv);
      // Sums the write-backs alone, over all the depreciation accounts; the total goes to S6R
      // after the loop.
      Currency reprises;
      for (q->First(); !q->Eof(); q->Next()) {
        const std::string compte = Texte(*q, "CPT_CODE");
        // Several stock accounts may name the same depreciation account. The settings of the first
        // one in code order then supply the allowance and write-back accounts, so the result does
        // not depend on the order of storage.
        std::unique_ptr<TKELQuery> pr =
            LireRevision("SELECT STO_DOT, STO_REP FROM STOCK_PARAM WHERE STO_PROV = " + Jet().Texte(compte) + " ORDER BY CPT_CODE");
        const std::string dotation = pr->Eof() ? std::string() : Texte(*pr, "STO_DOT");
        const std::string reprise = pr->Eof() ? std::string() : Texte(*pr, "STO_REP");
        // From 1000 to 1200 the change is 200: the allowance account is debited and the
        // depreciation account credited by 200. From 1000 to 700 it is -300: the write-back
        // account is credited, the depreciation account debited, and 300 is added to the
        // write-back total. An unchanged amount writes no line.
        const Currency d = Montant(*q, p.ColonneEnCours()) - Montant(*q, p.ColonnePrecedente());
        if (d > Currency()) {
          ligne("Dépréciation (Dotation)", d, Currency(), dotation);
          ligne("Dépréciation", Currency(), d, compte);
        } else if (d < Currency()) {
          ligne("Dépréciation (Reprise)", Currency(), Abs(d), reprise);
          ligne("Dépréciation", Abs(d), Currency(), compte);
          reprises += Abs(d);
        }
      }
      // A total of 0 is written only over the value an earlier run left, which it replaces.
      if (reprises != Currency() || S6RStocke(p.PeriodeExtraComptable)) Gen._AjouterExtraComptable("S6R", p.PeriodeExtraComptable, reprises, "");
    }
  }

  if (r.AConstruire()) {
    Gen.SetFctCode("RSTK");
    Gen.SetCodeORI(coStocks);
    Gen.SousTitre = Type == tEcrStocksProv ? "Stocks et dépréciations" : Type == tEcrProv ? "Dépréciations de stocks" : "Stocks";
    Gen.SetTitreRapprochement("Rapprochement (O.R.I. : Saisie des stocks et des dépréciations)");
    // For the combined kind the stock entry's number is the one looked up; the depreciation
    // reference serves when depreciation is asked alone.
    const int32_t dejaGeneree = EcritureStocksPeriode(stocks ? ReferenceEcrStocks : ReferenceEcrProv);
    Gen.NumeroEcritureEuro = dejaGeneree > 0 ? dejaGeneree : -1;
    // Both earlier entries go to the generator, which deletes each once its new entry is stored; a validated
    // entry is never replaced.
    if (Creation) {
      // Emptied first, so that a generator used before does not carry over entries of an earlier
      // preparation.
      Gen.ListeNumEcr.clear();
      if (r.AncienneStock > 0 && !r.StockValidee) Gen.ListeNumEcr.push_back(std::to_string(r.AncienneStock));
      if (r.AncienneProv > 0 && !r.ProvValidee) Gen.ListeNumEcr.push_back(std::to_string(r.AncienneProv));
      std::sort(Gen.ListeNumEcr.begin(), Gen.ListeNumEcr.end());
      // Keeps the number found above only if that entry is among those to be replaced. If stock
      // entry 40 is validated and depreciation entry 41 is not, the list holds 41 alone, so 40 is
      // given up for -1 and the validated entry is left alone.
      if (Gen.NumeroEcritureEuro > 0 &&
          std::find(Gen.ListeNumEcr.begin(), Gen.ListeNumEcr.end(), std::to_string(Gen.NumeroEcritureEuro)) == Gen.ListeNumEcr.end())
        Gen.NumeroEcritureEuro = -1;
    }
  }
  return r;
}

std::unique_ptr<TORIGenRetour> GenererEcrituresStocksAuto(bool SaisieAnaAuto) {
  // With an empty table the generator is not even created; the result returned carries this single
  // message.
  if (KELBdd::CompterNbEnregTable("DB_D_REVISION", "STOCK_SAISIE") == 0) {
    auto r = std::make_unique<TORIGenRetour>(true);
    r->ListMsgGen->push_back("Il n'y a pas d'écriture à générer !");
    return r;
  }
  TGenererEcritureAssistant gen;
  // Asks for both kinds, replacing earlier entries, with Auto set so that no message box stops a
  // mass run.
  const TPreparationStocks p = PreparerEcrituresStocks(gen, tEcrStocksProv, true, true);
  if (!p.AConstruire()) {
    auto r = std::make_unique<TORIGenRetour>(true);
    for (const std::string& m : p.Messages) r->ListMsgGen->push_back(m);
    return r;
  }
  gen.GenerationAuto = true;
  std::unique_ptr<TORIGenRetour> r = gen.GenererSansPrevisualisation(SaisieAnaAuto);
  // The generator's result may be null or lack a message list; both are filled in here, so the
  // caller gets a result it can read without testing.
  if (r == nullptr) r = std::make_unique<TORIGenRetour>(true);
  if (!r->ListMsgGen) r->ListMsgGen = std::make_unique<std::vector<std::string>>();
  // Gathered in a separate list because the result's own list is read before being overwritten.
  // The order is: preparation messages, generator messages, then generator errors.
  std::vector<std::string> messages = p.Messages;
  for (const std::string& m : *r->ListMsgGen) messages.push_back(m);
  if (gen.ListeErreur)
    for (const std::string& m : *gen.ListeErreur) messages.push_back(m);
  *r->ListMsgGen = messages;
  return r;
}

void SupprimerEcrituresStocks(TTypeEcrStocks Type) {
  // Holds at most one entry per kind asked, and is filled before any question, so that the user is
  // not asked to confirm when there is nothing to delete.
  std::vector<int32_t> trouvees;
  if (Type != tEcrProv)
    if (const int32_t e = EcritureStocksPeriode(ReferenceEcrStocks); e > 0) trouvees.push_back(e);
  if (Type != tEcrStocks)
    if (const int32_t e = EcritureStocksPeriode(ReferenceEcrProv); e > 0) trouvees.push_back(e);
  if (trouvees.empty()) {
    KelMessageDlg::Afficher("Aucune écriture à supprimer !", mtInformation, mbOKSeul);
    return;
  }
  // This refusal needs both entries validated. With one validated, the run goes on to the
  // question, and the outcome is the one SupprimerEcriture returns.
  if (EcritureValideeCote(ReferenceEcrStocks) && EcritureValideeCote(ReferenceEcrProv)) {
    KelMessageDlg::Afficher("Les écritures ont été validées. Elle ne peuvent être supprimées.", mtWarning, mbOKSeul);
    return;
  }
  const bool deux = Type == tEcrStocksProv;
  const char* suffixe = Type == tEcrStocks ? " de stocks" : Type == tEcrProv ? " de dépréciation" : " de stocks et de dépréciation";
  if (KelMessageDlg::Afficher(Format("Etes-vous sûr de vouloir supprimer %sécriture%s%s ?", deux ? "les " : "l'", deux ? "s" : "", suffixe),
                              mtConfirmation, mbYesNo) != mrYes)
    return;
  // The call stands to the left of the &&, so the second entry is still tried after the first has
  // failed; one failure is enough to withhold the success message.
  bool toutes = true;
  for (const int32_t e : trouvees) toutes = SupprimerEcriture(e, false, true, nullptr, true, true, true, false) == eeOk && toutes;
  // A deletion the engine refused has said why; no success is announced over it.
  if (!toutes) return;
  KelMessageDlg::Afficher(Format("Ecriture%s%s supprimée%s !", deux ? "s" : "", suffixe, deux ? "s" : ""), mtInformation, mbOKSeul);
}

}  // namespace kel
