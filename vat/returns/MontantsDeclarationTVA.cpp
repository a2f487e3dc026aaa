// The summary amounts of the stored VAT returns (see MontantsDeclarationTVA.h).
#include "vat/returns/MontantsDeclarationTVA.h"

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Format.h"
#include "foundation/Conversions.h"
#include "vat/common/LignesCerfaTVA.h"
#include "vat/common/OutilsTVA.h"

namespace kel {

// Reads the stored boxes with their return's month and kind, sorts them into per-kind lists, and
// derives a return's summary amounts by adding up the boxes that play each role on its form.
// LireLignes supplies the rows and Charger must take them in before a sum is asked, since the sums
// read only the loaded lists. CalculerMontantsDeclarationTVA picks the form family first, because
// it decides both the box lists and the order of the additions. Instalments bypass the lists and
// are looked up directly among the sorted rows.
std::vector<TLigneBoiteTVA> TInfosCerfasTVA::LireLignes() {
  std::vector<TLigneBoiteTVA> lignes;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      "SELECT CT_ANNEE, CT_MOIS, LCT_REF, LCT_HT, LCT_TVA, CT_GROUPE, CT_ACOMPTE, CT_ASSUJETTI FROM LIGNE_CERFA_TVA "
      "INNER JOIN CERFA_TVA ON (LIGNE_CERFA_TVA.CT_CODE = CERFA_TVA.CT_CODE) ORDER BY CT_ANNEE, CT_MOIS, LCT_REF");
  for (q->First(); !q->Eof(); q->Next()) {
    TLigneBoiteTVA l;
    l.Annee = q->Fields()[0]->AsInteger();
    l.Mois = q->Fields()[1]->AsInteger();
    l.Ref = q->Fields()[2]->AsString();
    l.HT = q->Fields()[3]->AsCurrency();
    l.TVA = q->Fields()[4]->AsCurrency();
    l.Groupe = q->Fields()[5]->AsBoolean();
    l.Acompte = q->Fields()[6]->AsBoolean();
    l.Assujetti = q->Fields()[7]->AsInteger();
    lignes.push_back(std::move(l));
  }
  return lignes;
}

void TInfosCerfasTVA::Charger(std::vector<TLigneBoiteTVA> Lignes) {
  FLignes = std::move(Lignes);
  // The sums depend on this order: they stop at the first later month, so an unsorted list would
  // lose amounts.
  std::stable_sort(FLignes.begin(), FLignes.end(), [](const TLigneBoiteTVA& a, const TLigneBoiteTVA& b) {
    return std::tie(a.Annee, a.Mois, a.Ref, a.Acompte) < std::tie(b.Annee, b.Mois, b.Ref, b.Acompte);
  });
  // The lists hold pointers into FLignes, so they are emptied and refilled on each load, after the
  // sort. Adding, removing or reordering elements of FLignes later would leave them pointing at
  // the wrong rows.
  FGroupe.clear();
  FOrdinaires.clear();
  FMembres.clear();
  F3310A.clear();
  FUniques.clear();
  FAnneesMois.clear();
  for (const TLigneBoiteTVA& l : FLignes) {
    // Instalment rows enter none of the lists, which keeps them out of the sums; MontantAcompte
    // finds them in FLignes.
    if (l.Acompte) continue;
    // The month is not padded: March 2024 is stored as "2024/3", and a lookup must use the same
    // form.
    if (!l.Groupe && l.Assujetti < 2) FAnneesMois.insert(Format("%d/%d", l.Annee, l.Mois));
    // The group flag is tested before the kind, as in Liste, so a group row is filed under FGroupe
    // whatever its Assujetti.
    if (l.Groupe) FGroupe.push_back(&l);
    else if (l.Assujetti == 1) FMembres.push_back(&l);
    else if (l.Assujetti == 2) F3310A.push_back(&l);
    else if (l.Assujetti == 3) FUniques.push_back(&l);
    else FOrdinaires.push_back(&l);
  }
}

const std::vector<const TLigneBoiteTVA*>& TInfosCerfasTVA::Liste(int32_t Assujetti, bool Groupe) const {
  if (Groupe) return FGroupe;
  switch (Assujetti) {
    case 1: return FMembres;
    case 2: return F3310A;
    case 3: return FUniques;
    default: return FOrdinaires;
  }
}

Currency TInfosCerfasTVA::SommeRubriques(int32_t Colonne, int32_t Annee, int32_t Assujetti, bool Groupe,
                                         const std::string& Rubriques, int32_t Mois) const {
  Currency somme;
  // An empty list means the form has no box for that role, and the sum is zero.
  if (Rubriques.empty()) return somme;
  for (const TLigneBoiteTVA* l : Liste(Assujetti, Groupe)) {
    // For March 2024 the loop skips 2023 and the first two months, adds the matching boxes of
    // 2024/3 and leaves at the first row of 2024/4.
    if (l->Annee > Annee || (l->Annee == Annee && l->Mois > Mois)) break;
    if (l->Annee != Annee || l->Mois != Mois || !ReferenceDansListe(l->Ref, Rubriques)) continue;
    somme += Colonne == 3 ? l->HT : l->TVA;
  }
  return somme;
}

Currency TInfosCerfasTVA::MontantAcompte(int32_t Annee, int32_t Mois, TTypeTVA Type) const {
  const auto lire = [&](const char* Boite, bool& Trouve) {
    for (const TLigneBoiteTVA& l : FLignes)
      if (l.Acompte && l.Annee == Annee && l.Mois == Mois && l.Ref == Boite) {
        Trouve = true;
        return l.TVA;
      }
    Trouve = false;
    return Currency();
  };
  bool trouve = false;
  if (Type == TTypeTVA::ttvaCA12) {
    const Currency tva3 = lire("TVA3", trouve);
    // The presence of TVA3 decides, not its amount: a TVA3 of zero is returned and 3514_MONTANT is
    // not consulted.
    if (trouve) return tva3;
    return lire("3514_MONTANT", trouve);
  }
  if (Type == TTypeTVA::ttvaCA12A) {
    // A missing box counts as zero. With 500 in "02" and 200 in "03" the result is 300; with 200
    // and 500 it is 0.
    const Currency difference = lire("02", trouve) - lire("03", trouve);
    return difference < Currency() ? Currency() : difference;
  }
  return Currency();
}

TDossierTVA TDossierTVA::Lire() {
  TDossierTVA d;
  d.Type = TypeTVADossier();
  d.MembreGroupe = GroupeTVAFiliale();
  d.TeteGroupe = GroupeTVAMere();
  return d;
}

TTypeTVA FamilleDeclarationTVA(const TDeclarationTVA& Declaration, const TDossierTVA& Dossier) {
  if (Trim(Declaration.Regime).empty()) return Dossier.Type;
  return TypeTVARegime(Trim(Declaration.Regime));
}

namespace {

using TListe = void (*)(std::string&, TTypeTVA);

std::string ListeDe(TListe Fonction, TTypeTVA Type) {
  std::string l;
  Fonction(l, Type);
  return l;
}

}  // namespace

TMontantsDeclarationTVA CalculerMontantsDeclarationTVA(const TInfosCerfasTVA& Infos, const TDeclarationTVA& D,
                                                        const TDossierTVA& Dossier) {
  TMontantsDeclarationTVA m;
  m.NEANT = D.Neant;
  const TTypeTVA f = FamilleDeclarationTVA(D, Dossier);
  if (D.Acompte) {
    // An instalment carries only its amount to pay and the NEANT flag; the other amounts stay at
    // zero.
    if (f == TTypeTVA::ttvaCA12 || f == TTypeTVA::ttvaCA12A) m.A_PAYER = Infos.MontantAcompte(D.Annee, D.Mois, f);
    return m;
  }
  const bool g = D.Groupe;
  const auto somme = [&](const std::string& Liste) {
    return Infos.SommeRubriques(4, D.Annee, D.Assujetti, g, Liste, D.Mois);
  };
  const auto sommeHT = [&](const std::string& Liste) {
    return Infos.SommeRubriques(3, D.Annee, D.Assujetti, g, Liste, D.Mois);
  };
  // A group return has its own boxes; the roles a group form lacks sum nothing.
  const auto liste = [&](TListe Fonction, const char* Groupe) {
    return g ? std::string(Groupe) : ListeDe(Fonction, f);
  };
  const bool ca3 = f == TTypeTVA::ttvaCA3;

  // A CA3 group return matches neither branch, so its turnover stays at zero.
  if (!ca3) m.HT_COL = sommeHT(liste(LignesCerfaOperations, ""));
  else if (!g) m.HT_COL = sommeHT(ListeDe(LignesCerfaOperations, f)) - sommeHT("3C;B5");

  // The reversed VAT is part of the gross list and the earlier credit part of the deductible list,
  // so both are read first and taken out. With a gross of 1000 including 100 reversed, and 300
  // deductible including 50 brought forward, TVA_COL is 900 and TVA_DED 250; the balance is then
  // 100 + 900 - 250 - 50 = 700.
  m.TVA_ANT_DED = somme(liste(LigneCerfaTVAAReverser, RubriquesGroupeTVA::TVAAntDeduite));
  m.TVA_COL = somme(liste(LignesCerfaTVABrute, RubriquesGroupeTVA::TVABrute)) - m.TVA_ANT_DED;
  m.REPORT_ANT = somme(liste(LigneCerfaCreditAnterieur, RubriquesGroupeTVA::ReportCredit));
  m.TVA_DED = somme(liste(LignesCerfaTVADeductible, RubriquesGroupeTVA::TVADeductible)) - m.REPORT_ANT;

  const Currency imputer = somme(liste(LignesCerfaSommesAImputer, ""));
  const Currency ajouter = somme(liste(LignesCerfaSommesAAjouter, ""));
  Currency e = m.TVA_ANT_DED + m.TVA_COL - m.TVA_DED - m.REPORT_ANT;
  if (ca3) {
    // From 2015 these sums enter the CA3 balance before it is split, so they can turn a payment
    // into a credit: 100 due with 300 to impute gives 200 to carry. For earlier years they are
    // applied to A_PAYER further down.
    if (D.Annee >= 2015) e = e - imputer + ajouter;
  } else {
    e = e - somme(liste(LignesCerfaAcomptes, "")) - imputer + ajouter;
  }
  if (e < Currency()) m.A_REPORTER = -e;
  else m.A_PAYER = e;

  if (D.Annee >= 2023) {
    m.A_PAYER += somme(liste(LignesCerfaTaxesZ, RubriquesGroupeTVA::TaxeDueTIC));
    // The credits are deducted only when something is due once the taxes are added. On a return in
    // credit, A_PAYER starts from zero, so 80 of tax less 50 of credit gives 30 to pay beside the
    // credit to carry.
    if (m.A_PAYER > Currency()) m.A_PAYER -= somme(liste(LignesCerfaTaxesX, RubriquesGroupeTVA::CreditImputeTIC));
  }
  if (!ca3) {
    m.A_PAYER += somme(liste(LignesCerfaAnnexe, "")) - somme(liste(LigneCerfa48, ""));
    m.CA12_REMB_PROV = somme(liste(LigneCerfaRemboursementProvisionnel, ""));
  } else {
    m.A_PAYER += somme(liste(LigneCerfaTaxesAssimilees, RubriquesGroupeTVA::TaxesAssimileesCA3));
    if (g) m.A_PAYER += somme(RubriquesGroupeTVA::AjoutAPayer);
    if (D.Annee < 2015) m.A_PAYER = m.A_PAYER - imputer + ajouter;
  }
  // CREDIT keeps the balance before the refund: a credit of 500 with 200 refunded leaves CREDIT at
  // 500 and A_REPORTER at 300.
  m.CREDIT = m.A_REPORTER;
  m.A_REPORTER -= somme(liste(LigneCerfaRemboursementCredit, RubriquesGroupeTVA::Remboursement));
  // These copies must be taken before the zeroing below, or the settlement entry of a group's
  // member would have no amount.
  m.A_PAYER_ECR = m.A_PAYER;
  m.A_REPORTER_ECR = m.A_REPORTER;
  // A member pays through the group's return, and so does the head for any return but the group's.
  if (Dossier.MembreGroupe || (Dossier.TeteGroupe && !g)) {
    m.A_PAYER = Currency();
    m.A_REPORTER = Currency();
    m.CREDIT = Currency();
  }
  return m;
}

std::string InformationDeclarationTVA(const TInfosCerfasTVA& Infos, const TDeclarationTVA& D, const TDossierTVA& Dossier) {
  const bool ordinaire = !D.Acompte && !D.Groupe && D.Assujetti < 2;
  // An ordinary CA12 return is settled in this block, with or without a message, and does not
  // reach the test on the single taxable person.
  if (FamilleDeclarationTVA(D, Dossier) == TTypeTVA::ttvaCA12 && ordinaire) {
    if (Infos.SommeRubriques(4, D.Annee, D.Assujetti, D.Groupe, "28", D.Mois) > Currency::DepuisEntier(15000))
      return "Le seuil de 15 000 € est atteint en TVA due. Vérifiez si l'entreprise doit déposer des TVA 3310-CA3 au "
             "titre de l'exercice suivant.";
    return std::string();
  }
  if (!D.Acompte && D.Assujetti == 3 && D.Neant)
    return "Un formulaire 3310CA3 à néant, d'un assujetti unique, est transmis seul, sans les 3310MAU.";
  return std::string();
}

}  // namespace kel
