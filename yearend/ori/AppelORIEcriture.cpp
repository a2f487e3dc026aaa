/*
 * Turns the lines of an entry into prefilled year-end assistant windows. Most of the public
 * methods work in two modes: given ToutesLignesORI they check that the assistant is on offer, put
 * a question for the lines that concern it and call themselves with the index of each accepted
 * line; given an index they read that line from the generator, fill a structure of values and hand
 * it to the window. The values are read from the generator at each call and not kept here. When
 * the generator is a TGenererEcritureLocale, three of the methods also give it the code they
 * recorded, for a later update.
 */
#include "yearend/ori/AppelORIEcriture.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "entries/engine/GenererEcritureLocale.h"
#include "entries/engine/IGenererEcriture.h"
#include "entries/engine/LignesEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELCodes.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "vat/common/OutilsTVA.h"

namespace kel {

namespace {

// The search may match at position 0 only, which makes it a prefix test: "62510000" begins with
// "6", and an account shorter than the root does not match.
bool Commence(const std::string& Compte, const char* Racine) { return Compte.rfind(Racine, 0) == 0; }

// An answer other than mrYes counts as a refusal, a closed dialog included.
bool Oui(const std::string& Question, TMsgDlgType Type) { return AfficherMessage(Question, Type, mbYesNo) == mrYes; }

std::string QuestionCompte(const char* Question, const std::string& Compte) { return Format(Question, Compte.c_str()); }

// The year and month belong to the entry and the day to the line, so two lines of one entry can
// have different dates.
TDateTime DateLigne(const TEcriture& E, const TLigneEcriture& L) { return EncodeDate(E.ECR_ANNEE, E.ECR_MOIS, L.LE_JOUR); }

// A zero credit gives way to the debit: credit 0 and debit 120 give 120, credit 50 and debit 0
// give 50. DebitDabord does the same from the other side.
Currency CreditDabord(const TLigneEcriture& L) { return L.LE_CRE_ORG != Currency() ? L.LE_CRE_ORG : L.LE_DEB_ORG; }
Currency DebitDabord(const TLigneEcriture& L) { return L.LE_DEB_ORG != Currency() ? L.LE_DEB_ORG : L.LE_CRE_ORG; }

// An amount of the entry's currency in the dossier's, at the rate of line L.
Currency EnMonnaieDossier(const TEcriture& E, const TLigneEcriture& L, Currency Montant) {
  // In the dossier's own currency the amount goes back untouched and the line's rate is not read.
  const char dossier = MonnaieDossier();
  if (E.ECR_MON == dossier) return Montant;
  return ConvertirDevise(dossier, E.ECR_MON, L.LE_TAUX, Montant, DateLigne(E, L));
}

bool CompteTiers(const std::string& Compte) { return Commence(Compte, "C") || Commence(Compte, "F"); }

int32_t CompterRevision(const std::string& Requete) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", Requete);
  // No row and a null value both count as 0, so callers can compare the result without a test of
  // their own.
  return q->Eof() || q->Fields()[0]->IsNull() ? 0 : q->Fields()[0]->AsInteger();
}

std::string Texte(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }

// Each line of the entry that Concerne accepts, asked with Question: the line method on Yes.
template <typename TConcerne, typename TQuestion, typename TLigne>
void ParcourirLignes(IGenererEcriture& Gen, TConcerne Concerne, TQuestion Question, TLigne Ligne) {
  // Concerne is tested first, so no question is shown for a line that does not matter to the
  // assistant. The line method gets the index, not the copy, and reads the line again from the
  // generator.
  for (int32_t i = 0; i < Gen.GetNbLignes(); ++i) {
    const TLigneEcriture l = Gen.LLignes(i);
    if (Concerne(l) && Question(l)) Ligne(i);
  }
}

// The index must exist: callers test it with IndiceLigneExiste first. AuCredit takes the credit
// alone, even when it is zero; otherwise the debit is taken, or the credit if the debit is zero.
// The amount is not converted to the dossier's currency, unlike the one ImmobilisationsLignes
// prepares.
TValeursLigneORI ValeursLigne(IGenererEcriture& Gen, int32_t Ligne, bool AuCredit) {
  const TEcriture e = Gen.GetEcriture();
  const TLigneEcriture l = Gen.LLignes(Ligne);
  TValeursLigneORI v;
  v.Compte = l.CPT_CODE;
  v.Libelle = l.LE_LIB;
  v.Date = DateLigne(e, l);
  v.Montant = AuCredit ? l.LE_CRE_ORG : DebitDabord(l);
  return v;
}

}  // namespace

// The last return serves "AAE", and would also serve a nature outside the four.
std::string TAppelORIEcriture::TitreNatureNonParv(const std::string& Nature) {
  if (Nature == "FAR") return "Factures non parvenues";
  if (Nature == "AAR") return "Avoirs non parvenus";
  if (Nature == "FAE") return "Factures à établir";
  return "Avoirs à établir";
}

TCodeORI TAppelORIEcriture::CodeNatureNonParv(const std::string& Nature) {
  if (Nature == "AAR") return coAvoirARecevoir;
  if (Nature == "FAE") return coFactureAEtablir;
  if (Nature == "AAE") return coAvoirAEtablir;
  return coFactureARecevoir;
}

// Does the work of both public fixed-asset methods. Crees is null when the caller does not want
// the numbers of the assets created; it is passed on unchanged through the questions to the
// window.
void TAppelORIEcriture::ImmobilisationsLignes(IGenererEcriture& Gen, int32_t Ligne, std::vector<std::string>* Crees) {
  if (Ligne == ToutesLignesORI) {
    // The offer is tested for the whole entry only. A call for one line skips both this test and
    // the question, as the choice has then been made.
    if (!OffreDisponible(coImmobilisation)) return;
    ParcourirLignes(
        Gen, [](const TLigneEcriture& l) { return EstCompteImmobilisation(l.CPT_CODE); },
        [](const TLigneEcriture& l) {
          return Oui(QuestionCompte("Vous venez d'imputer le compte %s. Voulez-vous saisir une immobilisation ?", l.CPT_CODE),
                     mtInformation);
        },
        [&](int32_t i) { ImmobilisationsLignes(Gen, i, Crees); });
    return;
  }
  if (!Gen.IndiceLigneExiste(Ligne)) return;
  const TEcriture e = Gen.GetEcriture();
  const TLigneEcriture l = Gen.LLignes(Ligne);
  TValeursImmobilisationORI v;
  v.Date = DateLigne(e, l);
  // The base and the VAT below are both converted at the rate and date of the asset's line, not of
  // the VAT line, so the two stay in proportion.
  v.Base = EnMonnaieDossier(e, l, Gen.MontantLigne(Ligne));
  const int32_t tva = Gen.NumLigneTVA();
  // A negative index means that the entry has no VAT line; the VAT amount and code then keep their
  // initial values. The third party's line below follows the same rule.
  if (tva >= 0) {
    v.MontantTVA = EnMonnaieDossier(e, l, Gen.MontantLigne(tva));
    v.CodeTVA = Gen.LLignes(tva).TVA_CODE;
  }
  const int32_t tiers = Gen.NumLigneTiers();
  if (tiers >= 0) v.LibelleFournisseur = LibelleCompte(Gen.LLignes(tiers).CPT_CODE);
  v.Compte = l.CPT_CODE;
  v.Libelle = l.LE_LIB;
  v.DaaId = NumeroDocumentGED(e.ECR_GED);
  SaisirImmobilisation(v, Crees);
}

void TAppelORIEcriture::Immobilisations(IGenererEcriture& Gen, int32_t Ligne) { ImmobilisationsLignes(Gen, Ligne, nullptr); }

void TAppelORIEcriture::ImmobilisationsCreees(IGenererEcriture& Gen, std::vector<std::string>& Crees) {
  ImmobilisationsLignes(Gen, ToutesLignesORI, &Crees);
}

void TAppelORIEcriture::Subvention(IGenererEcriture& Gen, int32_t Ligne) {
  if (Ligne == ToutesLignesORI) {
    if (!OffreDisponible(coSubventionEquipement)) return;
    ParcourirLignes(
        Gen, [](const TLigneEcriture& l) { return Commence(l.CPT_CODE, "131"); },
        [](const TLigneEcriture& l) {
          return Oui(QuestionCompte("Vous venez d'imputer le compte %s. Voulez-vous saisir la subvention ?", l.CPT_CODE),
                     mtInformation);
        },
        [&](int32_t i) { Subvention(Gen, i); });
    return;
  }
  // With false the debit comes first and the credit stands in for it: a grant of 5000 credited to
  // 131 has a zero debit, so 5000 is passed.
  if (Gen.IndiceLigneExiste(Ligne)) SaisirSubvention(ValeursLigne(Gen, Ligne, false));
}

void TAppelORIEcriture::Emprunt(IGenererEcriture& Gen, int32_t Ligne) {
  if (Ligne == ToutesLignesORI) {
    if (!OffreDisponible(coEmprunt)) return;
    // A repayment (a debit on the loan) is no new loan.
    ParcourirLignes(
        Gen, [](const TLigneEcriture& l) { return Commence(l.CPT_CODE, "164") && l.LE_CRE_ORG != Currency(); },
        [](const TLigneEcriture& l) {
          return Oui(QuestionCompte("Vous venez d'imputer le compte %s. Voulez-vous saisir l'emprunt ?", l.CPT_CODE),
                     mtInformation);
        },
        [&](int32_t i) { Emprunt(Gen, i); });
    return;
  }
  // With true only the credit counts, in line with the filter above, which keeps the loan lines
  // that have one.
  if (Gen.IndiceLigneExiste(Ligne)) SaisirEmprunt(ValeursLigne(Gen, Ligne, true));
}

void TAppelORIEcriture::CreditBail(IGenererEcriture& Gen, int32_t Ligne) {
  if (Ligne == ToutesLignesORI) {
    if (!OffreDisponible(coCreditBail)) return;
    ParcourirLignes(
        Gen, [](const TLigneEcriture& l) { return Commence(l.CPT_CODE, "612"); },
        [](const TLigneEcriture& l) {
          return Oui(QuestionCompte("Vous venez d'imputer le compte %s. Voulez-vous saisir le crédit-bail ?", l.CPT_CODE),
                     mtInformation);
        },
        [&](int32_t i) { CreditBail(Gen, i); });
    return;
  }
  if (Gen.IndiceLigneExiste(Ligne)) SaisirCreditBail(ValeursLigne(Gen, Ligne, true), false);
}

void TAppelORIEcriture::LocFin(IGenererEcriture& Gen, int32_t Ligne) {
  if (Ligne == ToutesLignesORI) {
    if (!OffreDisponible(coLocationFinanciere)) return;
    ParcourirLignes(
        Gen, [](const TLigneEcriture& l) { return Commence(l.CPT_CODE, "613"); },
        [](const TLigneEcriture& l) {
          return Oui(QuestionCompte("Vous venez d'imputer le compte %s. Voulez-vous saisir la location financière ?",
                                    l.CPT_CODE),
                     mtInformation);
        },
        [&](int32_t i) { LocFin(Gen, i); });
    return;
  }
  // The leases and the financial rentals share one window method; its last argument tells them
  // apart, true here and false in CreditBail.
  if (Gen.IndiceLigneExiste(Ligne)) SaisirCreditBail(ValeursLigne(Gen, Ligne, true), true);
}

void TAppelORIEcriture::Agio(IGenererEcriture& Gen, int32_t Ligne) {
  if (Ligne == ToutesLignesORI) {
    if (!OffreDisponible(coAgios)) return;
    ParcourirLignes(
        Gen, [](const TLigneEcriture& l) { return Commence(l.CPT_CODE, "661") || Commence(l.CPT_CODE, "627"); },
        [](const TLigneEcriture& l) {
          return Oui(QuestionCompte("Vous venez d'imputer le compte %s. Voulez-vous saisir l'agio à payer ?", l.CPT_CODE),
                     mtInformation);
        },
        [&](int32_t i) { Agio(Gen, i); });
    return;
  }
  if (!Gen.IndiceLigneExiste(Ligne)) return;
  const TEcriture e = Gen.GetEcriture();
  const TLigneEcriture l = Gen.LLignes(Ligne);
  TValeursAgioORI v;
  v.Compte = l.CPT_CODE;
  v.Libelle = l.LE_LIB;
  v.Montant = CreditDabord(l);
  // The rate is looked up at the date of the line, as a VAT code may change rate over time.
  // Without a code it keeps its initial value.
  if (!l.TVA_CODE.empty()) LireTauxTVA(l.TVA_CODE, v.TauxTVA, DateLigne(e, l));
  // The filter above lets 661 and 627 through: 66100000 gives type 0 and 62700000 gives type 1. A
  // call for one line does no such filtering, so another account also gives 1.
  v.TypeAgio = Commence(l.CPT_CODE, "661") ? 0 : 1;
  SaisirAgio(v);
}

void TAppelORIEcriture::ChMixte(IGenererEcriture& Gen, int32_t Ligne) {
  if (Ligne == ToutesLignesORI) {
    if (!OffreDisponible(coChargeMixte)) return;
    ParcourirLignes(
        Gen, [](const TLigneEcriture& l) { return Commence(l.CPT_CODE, "6") || Commence(l.CPT_CODE, "7"); },
        [](const TLigneEcriture& l) {
          // Counted while the question is being prepared, so the query runs only for accounts in 6
          // or 7. An account already there can still be added again; only the wording changes.
          const bool deja =
              CompterRevision("SELECT COUNT(*) FROM TRANSFERT_CHARGE WHERE TC_CPT_ORI = " + Texte(l.CPT_CODE)) > 0;
          return Oui(deja ? QuestionCompte("Le compte %s existe déjà dans l'DAZ charges mixtes. Voulez-vous l'ajouter ?",
                                           l.CPT_CODE)
                          : QuestionCompte("Voulez-vous ajouter le compte \"%s\" à l'DAZ \"Charges mixtes\" ?", l.CPT_CODE),
                     mtConfirmation);
        },
        [&](int32_t i) { ChMixte(Gen, i); });
    return;
  }
  if (Gen.IndiceLigneExiste(Ligne)) SaisirChargeMixte(Gen.LLignes(Ligne).CPT_CODE);
}

void TAppelORIEcriture::NonParv(const std::string& Nature, IGenererEcriture& Gen, int32_t Ligne) {
  if (Ligne == ToutesLignesORI) {
    if (!OffreDisponible(CodeNatureNonParv(Nature))) return;
    // The invoice natures ask about every line, whatever its account, while the credit notes keep
    // to one class: 6 for "AAR", 7 for "AAE".
    const auto concerne = [&Nature](const TLigneEcriture& l) {
      if (Nature == "FAR" || Nature == "FAE") return true;
      if (Nature == "AAR") return Commence(l.CPT_CODE, "6");
      if (Nature == "AAE") return Commence(l.CPT_CODE, "7");
      return false;
    };
    const std::string titre = TitreNatureNonParv(Nature);
    ParcourirLignes(
        Gen, concerne,
        [&titre](const TLigneEcriture& l) {
          return Oui(Format("Voulez-vous ajouter le compte \"%s\" à l'DAZ %s ?", l.CPT_CODE.c_str(), titre.c_str()),
                     mtInformation);
        },
        [&](int32_t i) { NonParv(Nature, Gen, i); });
    return;
  }
  if (!Gen.IndiceLigneExiste(Ligne)) return;
  const TEcriture e = Gen.GetEcriture();
  const TLigneEcriture l = Gen.LLignes(Ligne);
  TValeursNonParvORI v;
  v.Nature = Nature;
  v.EcrCode = e.ECR_CODE;
  v.Compte = l.CPT_CODE;
  v.Libelle = l.LE_LIB;
  v.LibelleTiers = LibelleCompte(l.CPT_CODE);
  v.CodeTVA = l.TVA_CODE;
  v.Date = DateLigne(e, l);
  v.MontantHT = CreditDabord(l);
  // v.Date has to be set before this line, since the rate is read at that date.
  if (!l.TVA_CODE.empty()) LireTauxTVA(l.TVA_CODE, v.TauxTVA, v.Date);
  // The VAT is rounded before it is added, so the total is exactly the sum of the two amounts
  // shown: 150 at 20 gives 30, then 180.
  v.MontantTVA = KELFormater::ArrondiMonnetaire(v.TauxTVA.EnDouble() * v.MontantHT.EnDouble() / 100.0);
  v.MontantTTC = v.MontantHT + v.MontantTVA;
  // A synchronised entry's code is temporary until it is sent: the item recorded under it follows the entry.
  if (auto* locale = dynamic_cast<TGenererEcritureLocale*>(&Gen)) locale->AjouterFactureAMettreAJour(e.ECR_CODE);
  SaisirNonParv(v);
}

void TAppelORIEcriture::Repartition(IGenererEcriture& Gen, int32_t Ligne, int32_t LigneTiers) {
  if (Ligne == ToutesLignesORI) {
    if (!OffreDisponible(coAbonnementRepartition)) return;
    // ParcourirLignes hands over a single index and a spread needs two, hence the loops written
    // out. One 4886 line with two third-party lines gives two questions; an entry without a
    // third-party line gives none.
    for (int32_t i = 0; i < Gen.GetNbLignes(); ++i) {
      const std::string compte = Gen.LLignes(i).CPT_CODE;
      if (!Commence(compte, "4886") && !Commence(compte, "4887")) continue;
      // One question per customer or supplier line of the entry.
      for (int32_t t = 0; t < Gen.GetNbLignes(); ++t) {
        if (!CompteTiers(Gen.LLignes(t).CPT_CODE)) continue;
        if (Oui("Vous venez d'imputer un compte \"4886*/4887*\", voulez-vous saisir la répartition ?", mtConfirmation))
          Repartition(Gen, i, t);
      }
    }
    return;
  }
  // Both lines are needed: the first gives the account, label, day and amount, the second only the
  // account of the third party.
  if (!Gen.IndiceLigneExiste(Ligne) || !Gen.IndiceLigneExiste(LigneTiers)) return;
  const TEcriture e = Gen.GetEcriture();
  const TLigneEcriture l = Gen.LLignes(Ligne);
  TValeursRepartitionORI v;
  v.Compte = l.CPT_CODE;
  v.Libelle = l.LE_LIB;
  v.Journal = e.JNL_CODE;
  v.CompteTiers = Gen.LLignes(LigneTiers).CPT_CODE;
  v.Date = DateLigne(e, l);
  v.Montant = CreditDabord(l);
  v.DaaId = NumeroDocumentGED(e.ECR_GED);
  // Checked for each accepted pair, just before the window; if the settings do not pass, nothing
  // is opened for that pair.
  if (!VerifierParametresRevision()) return;
  SaisirRepartition(v);
}

void TAppelORIEcriture::VMP(IGenererEcriture& Gen, int32_t Ligne) {
  if (Ligne == ToutesLignesORI) {
    if (!OffreDisponible(coVMP)) return;
    // Asked on the line itself, only for a securities account not followed yet.
    for (int32_t i = 0; i < Gen.GetNbLignes(); ++i) VMP(Gen, i);
    return;
  }
  if (!Gen.IndiceLigneExiste(Ligne)) return;
  const TEcriture e = Gen.GetEcriture();
  const TLigneEcriture l = Gen.LLignes(Ligne);
  if (!Commence(l.CPT_CODE, "503") && !Commence(l.CPT_CODE, "508")) return;
  // An account already in the VMP table goes straight to the movement without a question. For a
  // new one, a refusal or a security that is not created ends here with no movement recorded.
  if (CompterRevision("SELECT COUNT(*) FROM VMP WHERE VMP_CPT = " + Texte(l.CPT_CODE)) <= 0) {
    if (!Oui(QuestionCompte("Voulez-vous ajouter le compte \"%s\" à l'DAZ \"VMP\" ?", l.CPT_CODE), mtConfirmation)) return;
    if (!CreerTitreVMP(l.CPT_CODE)) return;
  }
  TValeursVMPORI v;
  v.Compte = l.CPT_CODE;
  v.Libelle = l.LE_LIB;
  v.Piece = l.LE_PIECE;
  v.Date = DateLigne(e, l);
  // The amounts of the dossier's currency, those the register's link with the ledger compares.
  const TLignesEcriture::TPivotLigne pivot = TLignesEcriture::PivotLigne(e, l, v.Date);
  // Only one side is filled, the credit having priority: debit 500 and credit 0 set Debit to 500,
  // while a credit of 200 sets Credit and leaves Debit at its initial value.
  if (pivot.Credit == Currency()) v.Debit = pivot.Debit;
  else v.Credit = pivot.Credit;
  v.LeCode = l.LE_CODE;
  // A synchronised entry's line still has its temporary code: the generator puts the server's into the movement
  // once it knows it.
  if (auto* locale = dynamic_cast<TGenererEcritureLocale*>(&Gen)) locale->AjouterVMPAMettreAJour(l.LE_CODE);
  EnregistrerMouvementVMP(v);
}

void TAppelORIEcriture::Periodique(IGenererEcriture& Gen, int32_t Ligne, bool MontantNonModifiable) {
  // There is no whole-entry mode here: ToutesLignesORI is treated as an index outside the entry
  // and does nothing.
  if (!Gen.IndiceLigneExiste(Ligne)) return;
  const TEcriture e = Gen.GetEcriture();
  const TLigneEcriture l = Gen.LLignes(Ligne);
  SaisirPeriodique(e.ECR_ANNEE, e.ECR_MOIS, l, MontantNonModifiable);
  // Noted after the window returns, so an exception raised there leaves no code to update. The
  // cast gives null for another kind of generator, and nothing is noted then.
  if (auto* locale = dynamic_cast<TGenererEcritureLocale*>(&Gen)) locale->AjouterPeriodiqueAMettreAJour(l.LE_CODE);
}

}  // namespace kel
