// The CVAE instalments (see AcomptesCVAE.h).
#include "yearend/cet/AcomptesCVAE.h"

#include <cmath>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "accounting/ValeursRevision.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/U_ControleBalanceGL.h"
#include "dossier/context/EcrituresDossier.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/KELDateHeure.h"
#include "foundation/log/EGestion.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "yearend/cet/ParametresCET.h"
#include "yearend/cet/ServicesCET.h"

namespace kel {

namespace {

using I128Ac = __int128;
// Works out the CVAE instalments due on 15 June and 15 September, fills in their form and prepares
// their accounting entry. ChargerEcheances lists the due dates and marks those that already have
// keys. Generer creates the keys, then EcrireValeurs sets the rate and contribution and
// CalculerAcompte derives the amount to pay. These two share References and the keys of Magasin,
// prefixed by the due date, so their order matters. The _TOTAL key closes the computation, and the
// entry and the EDI amount are read back from it.
constexpr int64_t EchelleAc = Currency::Echelle;

// Num / Den (raw units) to the euro, halves away from zero.
Currency EurosAc(I128Ac Num, I128Ac Den) {
  // The sign is moved to the numerator because the remainder test below assumes a positive
  // divisor.
  if (Den < 0) {
    Num = -Num;
    Den = -Den;
  }
  const I128Ac d = Den * EchelleAc;
  I128Ac q = Num / d;
  I128Ac r = Num % d;
  if (r < 0) r = -r;
  // Integer division cuts toward zero, so the quotient is pushed one euro outward when the
  // remainder reaches half: 2.50 gives 3 and -2.50 gives -3.
  if (2 * r >= d) q += Num < 0 ? -1 : 1;
  return Currency::DepuisBrut(static_cast<int64_t>(q * EchelleAc));
}
Currency ArrondiAc(Currency c) { return EurosAc(c.Brut(), 1); }
// ArrondiAc(x × Taux / 100), Taux a percentage kept to four decimals.
Currency PourcentageAc(Currency x, Currency Taux) { return EurosAc(I128Ac(x.Brut()) * Taux.Brut(), I128Ac(100) * EchelleAc); }
Currency ZeroAc() { return Currency(); }
Currency PositifAc(Currency c) { return c < ZeroAc() ? ZeroAc() : c; }
Currency EurAc(int64_t e) { return Currency::DepuisEntier(e); }

std::string TexteEcheance(int Annee, int Mois) { return Format("15/%.2d/%d", Mois, Annee); }

// A text that is not a date gives 0 instead of an error.
TDateTime DateEcheance(const std::string& Echeance) {
  TDateTime d = 0;
  return TryStrToDate(Echeance, d) ? d : 0;
}

}  // namespace

// Lists the 15 June and 15 September dates within the year, both ends included, then the next two
// after its end, up to NbMaxAcomptesCVAE. A year from 01/07/2023 to 30/06/2024 gives 15/09/2023,
// 15/06/2024, 15/09/2024 and 15/06/2025. The order is chronological, and CalculerAcompte relies on
// it to find June just before September.
std::vector<std::string> EcheancesAcomptesCVAE(TDateTime Debut, TDateTime Fin) {
  std::vector<std::string> liste;
  const auto ajouter = [&](int a, int m) {
    if (static_cast<int>(liste.size()) < NbMaxAcomptesCVAE) liste.push_back(TexteEcheance(a, m));
  };
  for (int a = KELDateHeure::Annee(Debut); a <= KELDateHeure::Annee(Fin); ++a)
    for (int m : {6, 9}) {
      const TDateTime d = EncodeDate(a, m, 15);
      if (d >= Debut && d <= Fin) ajouter(a, m);
    }
  int apres = 0;
  for (int a = KELDateHeure::Annee(Fin); apres < 2; ++a)
    for (int m : {6, 9})
      if (apres < 2 && EncodeDate(a, m, 15) > Fin) {
        ajouter(a, m);
        // Counted even when the cap kept the date out of the list; otherwise this loop, which has
        // no last year, would not end.
        ++apres;
      }
  return liste;
}

// Takes the four characters from position 6, so "15/06/2024" gives 2024; a shorter or unreadable
// text gives 0.
int32_t AnneeEcheanceCVAE(const std::string& Echeance) {
  int32_t a = 0;
  return Echeance.size() >= 10 && TryStrToInt(Echeance.substr(6, 4), a) ? a : 0;
}
// Position 4 is the units digit of the month in dd/mm/yyyy. That is enough because the due dates
// built here are in month 06 or 09.
bool EcheanceJuinCVAE(const std::string& Echeance) { return Echeance.size() >= 5 && Echeance[4] == '6'; }
bool EcheanceSeptembreCVAE(const std::string& Echeance) { return Echeance.size() >= 5 && Echeance[4] == '9'; }

// Amount CalculerAcompte takes off the contribution before halving it, when the turnover is under
// 2,000,000. The years do not fall in a steady order: 2025 and 2028 are picked out first, and
// 2024, 2026 and 2027 reach the last line.
Currency DeductionAcompteCVAE(int32_t Annee) {
  if (Annee < 2021) return EurAc(1000);
  if (Annee <= 2022) return EurAc(500);
  if (Annee == 2023) return EurAc(250);
  if (Annee == 2025 || Annee == 2028) return EurAc(125);
  if (Annee >= 2029) return EurAc(63);
  return EurAc(188);  // 2024, 2026, 2027
}

// With rates for 2024 and 2026, 2025 takes the 2024 rate, 2030 the 2026 one, and 2023 gives 0.
double TauxTaxeAdditionnelleCVAE(int32_t Annee, const std::map<int32_t, double>& Taux) {
  if (Taux.empty() || Annee < Taux.begin()->first) return 0;
  if (Annee >= Taux.rbegin()->first) return Taux.rbegin()->second;
  // The year's rate, else the nearest earlier year's.
  auto it = Taux.upper_bound(Annee);
  // Stepping back is valid because years before the first key have already returned, so
  // upper_bound cannot be the beginning.
  return std::prev(it)->second;
}

double TauxTaxeAdditionnelleCVAE(int32_t Annee) {
  std::map<int32_t, double> taux;
  std::unique_ptr<TKELQuery> t = KELBdd::CreerRequete("DB_C_REVISION", "SELECT CTA_MILLESIME, CTA_TAXE FROM CET_TAXE_ADD");
  for (t->First(); !t->Eof(); t->Next())
    if (!t->FieldByName("CTA_MILLESIME").IsNull())
      taux[t->FieldByName("CTA_MILLESIME").AsInteger()] = t->FieldByName("CTA_TAXE").AsFloat();
  return TauxTaxeAdditionnelleCVAE(Annee, taux);
}

// Fills one column per reference year, numbered from 1 while the source arrays start at 0. Rows 1
// to 3 are the turnovers shown, row 4 the one compared with 2,000,000, rows 6 and 7 the value
// added and the part retained. Row 8 is provisional, as EcrireValeurs recomputes it at the
// instalment year's rate.
TReferencesAcompteCVAE ReferencesAcompteCVAE(const TEntreesCVAE& Entrees, const TCalculCVAE& Calcul,
                                             const TColonnesCVAE& Colonnes) {
  static const Currency SeuilGroupe = EurAc(7630000), SeuilCA = EurAc(2000000);
  TReferencesAcompteCVAE r;
  for (int p = 1; p <= 3; ++p) {
    const TColonneCVAE& c = Entrees.Colonnes[p - 1];
    const TResultatCVAE& res = Calcul.Colonnes[p - 1];
    r(1, p) = ArrondiAc(c.CA);
    if (Entrees.DossierGroupe && c.CAGR >= SeuilGroupe) {
      // The dossier's own turnover is shown only when it differs from the reference turnover; when
      // they are equal it is set to zero.
      if (c.CA == res.CARef) r(1, p) = ZeroAc();
      r(2, p) = ArrondiAc(res.CARef);
      r(3, p) = ArrondiAc(c.CAGR);
      // In a large group, a member with a reference turnover of 1,500,000 keeps it and so gets the
      // deduction; one with 3,000,000 is judged on the group's turnover.
      r(4, p) = res.CARef < SeuilCA ? res.CARef : c.CAGR;
    } else {
      if (c.CA == res.CARef) {
        r(1, p) = ZeroAc();
        r(4, p) = c.CA;
      } else {
        r(4, p) = res.CARef;
      }
      r(2, p) = ArrondiAc(res.CARef);
      r(3, p) = ZeroAc();
    }
    r(5, p) = res.TauxImposition;
    r(6, p) = ArrondiAc(c.VA);
    r(7, p) = ArrondiAc(res.VARetenu);
    r(8, p) = res.Cotisation;
  }
  // The dates run from column 3 down to column 1, the order of the items on screen, which is why
  // Generer turns an item into a column with 3 - Item.
  r.Dates = {Colonnes.Colonnes[2].Ligne1, Colonnes.Colonnes[1].Ligne1, Colonnes.Colonnes[0].Ligne1, Colonnes.Colonnes[0].Ligne2};
  return r;
}

// Builds the three labels from the CVAE form, item 0 reading the _N3 fields and item 2 the _N1
// fields. With no form record the amounts show as zero.
std::array<TExerciceReferenceCVAE, 3> ExercicesReferenceCVAE(const std::array<std::string, 4>& Dates) {
  std::array<TExerciceReferenceCVAE, 3> items;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasFormulairesCET, "SELECT * FROM CET_CVAE");
  q->First();
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(3 - i);
    Currency va, ca;
    int32_t mois = 0;
    if (!q->Eof()) {
      va = q->FieldByName("CVAE_VA_N" + n).AsCurrency();
      ca = q->FieldByName("CVAE_CA_N" + n).AsCurrency();
      mois = q->FieldByName("CVAE_CA_REF_PRO_N" + n).AsInteger();
    }
    // Turnover is brought to twelve months: 900,000 over 9 months gives 1,200,000. A zero month
    // count gives zero and avoids the division.
    const Currency caRef = mois == 0 ? Currency() : Currency::DepuisBrut(ca.Brut() * 12).DiviserArrondi(mois);
    std::string libelle = Dates[i];
    if (i == 2 && !Dates[3].empty()) libelle += " - " + Dates[3];
    items[i].Libelle = libelle + " (VA : " + KELFormater::Nombre(va, ktcMonnetaire) + "   -   CA de réf. : " +
                       KELFormater::Nombre(caRef, ktcMonnetaire) + ")";
    items[i].NonConcerne = i < 2 && Dates[i] == "Pas d'exercice";
  }
  return items;
}

// For a final edition of 2024, the due date 15/06/2024 falls inside the year and selects item 1,
// while 15/06/2025 selects item 2. Other editions take item 2.
int ExerciceReferenceParDefautCVAE(bool EditionDefinitive, const std::string& Echeance, TDateTime Debut, TDateTime Fin) {
  const TDateTime d = DateEcheance(Echeance);
  return EditionDefinitive && d >= Debut && d <= Fin ? 1 : 2;
}

// ---- The window's data ---------------------------------------------------------------------------------------

void TAcomptesCVAE::ChargerEcheances() {
  // Rebuilds the list and the set of indexes together, since an index means nothing against
  // another list. A due date counts as generated as soon as one stored key starts with its text.
  Echeances = EcheancesAcomptesCVAE(DebutExercice(), FinExercice());
  DejaGeneres.clear();
  const std::vector<std::string> cles = Magasin.Cles();
  for (size_t i = 0; i < Echeances.size(); ++i)
    for (const std::string& c : cles)
      if (c.compare(0, Echeances[i].size(), Echeances[i]) == 0) {
        DejaGeneres.insert(static_cast<int>(i));
        break;
      }
}

std::string TAcomptesCVAE::LibelleEcheance(int Index) const {
  const std::string& e = Echeances.at(Index);
  std::string l = "Acompte au " + KELFormater::Date(DateEcheance(e));
  if (DejaGeneres.count(Index) != 0) l += " - Acompte déjà généré";
  return l;
}

bool TAcomptesCVAE::EcheanceSelectionnable(int Index) const { return AnneeEcheanceCVAE(Echeances.at(Index)) < AnneeFinAcomptesCVAE; }

std::vector<std::string> TAcomptesCVAE::Pages(int32_t Millesime) {
  std::vector<std::string> pages;
  for (const char* p : {"1329AC1.VRE", "1329AC2.VRE", "1329AC3.VRE"})
    pages.push_back(ParametrageCommun().RepEtat + "/" + std::to_string(Millesime) + "/" + p);
  return pages;
}

void TAcomptesCVAE::CreerCles(int32_t MillesimePages, const std::string& Echeance) {
  for (const std::string& p : Pages(MillesimePages)) Magasin.CreerCles(p, Echeance);
}

// Writes the form's data for column p and prepares what CalculerAcompte reads next: row 8 of
// References, AcompteJuin, and the additional tax rate and switch.
void TAcomptesCVAE::EcrireValeurs(int Index, int p) {
  const std::string e = Echeances.at(Index);
  MillesimeAcompte = AnneeEcheanceCVAE(e);
  const TMagasinFormulaireCET& m = Magasin;
  m.EcrireAdresseServiceImpots();
  m.EcrireContactsDossier();
  const bool gestionTA = GestionTaxeAdditionnelleCET();
  m.EcrireTexte(e + "_DATE_ACOMPTE", e);
  m.EcrireTexte(e + "_TA_EXO", gestionTA ? "" : "X");
  if (EcheanceJuinCVAE(e)) {
    m.Ecrire(e + "_JUIN", "X", EurAc(1));
    m.Ecrire(e + "_SEPT", "", ZeroAc());
    AcompteJuin = true;
  } else if (EcheanceSeptembreCVAE(e)) {
    m.Ecrire(e + "_JUIN", "", ZeroAc());
    m.Ecrire(e + "_SEPT", "X", EurAc(1));
    AcompteJuin = false;
  }
  m.EcrireTexte(e + "_DATE", DateToStr(Now()));
  TReferencesAcompteCVAE& r = References;
  // The group's turnover sets the rate only for a parent or subsidiary whose group reaches
  // 7,630,000; otherwise the reference turnover does.
  const bool groupe = (EstMereGroupe() || EstFilialeGroupe()) && ArrondiAc(r(3, p)) >= EurAc(7630000);
  const Currency taux = CalculTauxCVAE(MillesimeAcompte, groupe ? r(3, p) : r(2, p));
  // Replaces the contribution of the reference year by one at the instalment year's rate: 500,000
  // retained at 0.2 % gives 1,000.
  r(8, p) = PourcentageAc(r(7, p), taux);
  m.EcrireValeur(e + "_CA_PDE", r(1, p));
  m.EcrireValeur(e + "_CA", r(2, p));
  m.EcrireValeur(e + "_CA_GR", r(3, p));
  m.EcrireValeur(e + "_TAUX", taux);
  m.EcrireValeur(e + "_VA", PositifAc(r(6, p)));
  const bool limite = LimitationVACET();
  m.EcrireTexte(e + "_COCHE", limite ? "X" : "");
  m.EcrireValeur(e + "_COCHE_LIMIT_VA", limite ? EurAc(1) : ZeroAc());
  m.EcrireValeur(e + "_LIMIT_VA", limite ? ZeroAc() : r(7, p));
  m.EcrireValeur(e + "_COTIS", PositifAc(r(8, p)));
  m.EcrireValeur(e + "_TAXE_ADD", Currency::DepuisDouble(TauxTaxeAdditionnelleCVAE(MillesimeAcompte)));
  m.EcrireValeur(e + "_GEST_TXADD", gestionTA ? EurAc(1) : ZeroAc());
}

// Goes from the contribution to the total to pay: half the contribution, less exemption and
// reduction, plus the June adjustment, the additional tax and the management fees. Exemption,
// reduction and readjustments are read from keys that this class does not write here.
void TAcomptesCVAE::CalculerAcompte(int Index, int p, bool Juin) {
  const std::string e = Echeances.at(Index);
  MillesimeAcompte = AnneeEcheanceCVAE(e);
  const TMagasinFormulaireCET& m = Magasin;
  const Currency exo = m.LireValeur(e + "_EXO"), red = m.LireValeur(e + "_RED");
  Currency j, totalPrecedent;
  if (!Juin) {
    // A September date at index 0 has no June before it in the list, and an ungenerated June
    // leaves the previous total at zero; both are then treated as June not paid.
    if (Index > 0 && DejaGeneres.count(Index - 1) != 0) {
      const std::string precedente = Echeances.at(Index - 1);
      j = m.LireValeur(precedente + "_ACP");
      m.EcrireValeur(e + "_ACPTE_JUIN", j);
      totalPrecedent = m.LireValeur(precedente + "_TOTAL");
    }
    // A June total at or under the exemption threshold is taken as unpaid, so June counts for
    // nothing and its share is caught up in September.
    if (totalPrecedent <= EurAc(SeuilDispenseAcompteCVAE)) {
      j = ZeroAc();
      m.EcrireValeur(e + "_ACPTE_JUIN", ZeroAc());
    }
  }
  const Currency t = References(4, p), c = References(8, p);
  Currency acp;
  if (t >= EurAc(2000000)) {
    acp = EurosAc(c.Brut(), 2);
  } else {
    const Currency d = DeductionAcompteCVAE(MillesimeAcompte);
    // For 2024, a contribution of 1,000 gives (1,000 - 188) / 2 = 406; at or below the deduction
    // the instalment is zero.
    acp = c > d ? EurosAc(I128Ac((c - d).Brut()), 2) : ZeroAc();
  }
  acp = PositifAc(acp);
  m.EcrireValeur(e + "_ACP", acp);
  const Currency du = PositifAc(acp - exo - red);
  m.EcrireValeur(e + "_ACPTE_DU", du);
  // September corrects June. With an instalment of 2,000 and 1,800 in June, 200 is added; with
  // June unpaid the full 2,000 is added, making 4,000 before other adjustments. If June was higher
  // the difference is negative and lowers the payment.
  const Currency regul = Juin ? ZeroAc() : acp - j;
  const Currency verser = PositifAc(du + regul + m.LireValeur(e + "_REAJUST"));
  m.EcrireValeur(e + "_ACPTE_VERSER", verser);
  const Currency reajTA = m.LireValeur(e + "_REAJUSTTA");
  Currency ta;
  // The tax is taken on the amount to pay, after the June correction, and not on the instalment
  // itself.
  if (m.LireValeur(e + "_GEST_TXADD") != ZeroAc()) ta = PourcentageAc(verser, m.LireValeur(e + "_TAXE_ADD"));
  const Currency tauxFrais = Currency::DepuisDouble(LireTauxParametreCET(TableParametresCET, ColonneFraisGestionCET(MillesimeAcompte)));
  // Each part is rounded to the euro before the sum, so the total agrees with the rounded amounts.
  const Currency s = ArrondiAc(verser) + ArrondiAc(ta) + ArrondiAc(reajTA);
  const Currency frais = PourcentageAc(s, tauxFrais);
  m.EcrireValeur(e + "_FRAIS", frais);
  m.EcrireValeur(e + "_TOTAL", s + frais);
}

// Creates the form's keys and, when Calculer is set, computes the instalment. The result tells the
// caller which year's pages to use, whether to show the preview and whether an existing instalment
// was replaced.
TAcomptesCVAE::TGeneration TAcomptesCVAE::Generer(bool Calculer, int Index, int Item, int32_t MillesimeLiasse,
                                                 const std::set<int>& NonConcernes) {
  TGeneration g;
  if (Index < 0 || Index >= static_cast<int>(Echeances.size())) {
    KelMessageDlg::Afficher("Aucun acompte n'a été sélectionnée.", mtInformation, mbOKSeul);
    return g;
  }
  const std::string e = Echeances[Index];
  MillesimeAcompte = AnneeEcheanceCVAE(e);
  g.MillesimePages = MillesimeAcompte;
  // Exits after this point go through fin, so the list reflects the keys just created and the
  // reminder about the entry follows a regeneration.
  const auto fin = [&] {
    ChargerEcheances();
    if (g.Regenere) KelMessageDlg::Afficher(AvertissementRegeneration(e), mtWarning, mbOKSeul);
    return g;
  };
  // When the instalment's form year is later than the tax return's, the user may accept the
  // earlier pages. Only the pages change: rates and deduction still follow MillesimeAcompte.
  if (MillesimeLiasse < MillesimeAcompte) {
    if (KelMessageDlg::Afficher(QuestionCerfaIndisponible(MillesimeAcompte), mtWarning, mbYesNo) != mrYes) return fin();
    g.MillesimePages = MillesimeLiasse;
  }
  CreerCles(g.MillesimePages, e);
  if (Calculer) {
    if (Item < 0) {
      KelMessageDlg::Afficher("Aucun exercice de référence n'a été sélectionné.", mtInformation, mbOKSeul);
      // Without a usable reference year nothing is computed, but the keys exist, so the form can
      // still be previewed.
      g.Apercu = true;
      return fin();
    }
    if (NonConcernes.count(Item) != 0) {
      KelMessageDlg::Afficher("L'exercice de référence est un exercice non concerné.", mtInformation, mbOKSeul);
      g.Apercu = true;
      return fin();
    }
    // DejaGeneres dates from the last load, so the keys created a few lines above do not make a
    // new instalment look like an old one.
    if (DejaGeneres.count(Index) != 0) {
      if (KelMessageDlg::Afficher(QuestionRegeneration(e), mtWarning, mbOKCancel) != mrOk) return fin();
      g.Regenere = true;
    }
    const int p = 3 - Item;
    EcrireValeurs(Index, p);
    CalculerAcompte(Index, p, AcompteJuin);
  }
  g.Apercu = true;
  return fin();
}

std::string TAcomptesCVAE::QuestionCerfaIndisponible(int32_t Millesime) {
  return Format("\"Le cerfa 1329AC au titre de l'année %d n'est pas encore disponible. \r\nVoulez-vous utiliser celui de l'année précédente ?",
                Millesime);
}
std::string TAcomptesCVAE::QuestionRegeneration(const std::string& Echeance) {
  return Format("ATTENTION vous allez re-générer l'acompte du %s ! Voulez-vous continuer?", Echeance.c_str());
}
std::string TAcomptesCVAE::AvertissementRegeneration(const std::string& Echeance) {
  return Format("ATTENTION vous avez re-généré l'acompte du %s ! Pensez à modifier l'écriture !", Echeance.c_str());
}

// Nothing is enabled without a due date and a usable reference year. Preview, entry and EDI also
// need a generated instalment, while viewing and deleting entries depend just on how many exist.
TBoutonsAcompteCVAE BoutonsAcompteCVAE(int Index, int Item, const std::set<int>& NonConcernes, bool DejaGenere, bool AccesWeb,
                                       int32_t NbEcritures) {
  TBoutonsAcompteCVAE b;
  if (Index < 0 || Item < 0 || NonConcernes.count(Item) != 0) return b;
  b.Generation = true;
  if (DejaGenere) {
    b.Apercu = b.Ecriture = true;
    b.EDI = !AccesWeb;
  }
  b.VisuEcr = b.SuppEcr = NbEcritures > 0;
  return b;
}

std::string ReferenceAcompteCVAE(const std::string& Echeance) { return Echeance + "CET_ACET"; }
std::string AncienneReferenceAcompteCVAE(const std::string& Echeance) { return Echeance + "CET_ACP"; }

// Counts entries under both references, CET_ACET and the older CET_ACP, so that neither kind is
// overlooked.
int32_t NombreEcrituresAcompteCVAE(const std::string& Echeance) {
  TListeEntier l;
  ListerEcrituresReferenceCET(ReferenceAcompteCVAE(Echeance), l, AncienneReferenceAcompteCVAE(Echeance));
  return l.Count();
}

// An entry under the older reference takes precedence; otherwise the first under the current one
// is returned, or 0 when there is none.
int32_t EcritureAcompteAVisualiserCVAE(const std::string& Echeance) {
  const int32_t ancienne = ChercherEcritureParReference(AncienneReferenceAcompteCVAE(Echeance), true);
  if (ancienne > 0) return ancienne;
  TListeEntier l;
  ListerEcrituresReferenceCET(ReferenceAcompteCVAE(Echeance), l);
  return l.Count() > 0 ? l.LElements(0) : 0;
}

void SupprimerEcrituresAcompteCVAE(const std::string& Echeance) {
  const std::string ancienne = AncienneReferenceAcompteCVAE(Echeance);
  // Deletion follows the same precedence as viewing: while an entry under the older reference
  // exists, that one is deleted and those under the current reference are left alone.
  if (ChercherEcritureParReference(ancienne, true) > 0) SupprimerEcrituresReference(ancienne, false, true, false);
  else SupprimerEcrituresReference(ReferenceAcompteCVAE(Echeance), false, false, false);
}

// Checks the settings and the amount, then loads a two-line entry into Gen. False means that no
// entry was started, after a message or a refused question.
bool PreparerEcritureAcompteCVAE(TGenererEcritureAssistant& Gen, const TMagasinFormulaireCET& Magasin, const std::string& Echeance) {
  const std::string compte = LireValeurDossierCompte(TableParametresCET, "CET_PARAM_CPT_ACPT", nullptr, FiltreParametresCET());
  if (Trim(compte).empty())
    KelMessageDlg::Afficher("Le compte à utiliser pour la gestion des acomptes n'est pas renseigné !", mtWarning, mbOKSeul);
  std::string journal, contrepartie;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasFormulairesCET, "SELECT CET_JNL FROM CET_PARAM");
    q->First();
    if (!q->Eof()) journal = Trim(q->FieldByName("CET_JNL").AsString());
  }
  if (journal.empty()) {
    KelMessageDlg::Afficher("Le journal de trésorerie pour la gestion des acomptes n'est pas renseigné !", mtWarning, mbOKSeul);
  } else {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT JNL_CF0 FROM JOURNAL WHERE (JNL_CODE = :CODE)", false);
    // The query is created unopened because its parameter must be set before Open.
    q->ParamByName("CODE").SetAsString(journal);
    q->Open();
    q->First();
    if (!q->Eof()) contrepartie = Trim(q->FieldByName("JNL_CF0").AsString());
    if (contrepartie.empty())
      KelMessageDlg::Afficher(Format("Le compte fréquent zéro du journal \"%s\" doit-être renseigné !", journal.c_str()), mtWarning, mbOKSeul);
  }
  // The test comes after the messages so that a missing account and a missing journal are both
  // reported in one attempt.
  if (Trim(compte).empty() || journal.empty() || contrepartie.empty()) return false;
  const Currency montant = Magasin.LireValeur(Echeance + "_TOTAL");
  // At or under the threshold payment is not required, so the user is asked whether it was made; a
  // zero amount has nothing to record and is refused outright.
  if (montant <= EurAc(SeuilDispenseAcompteCVAE)) {
    if (montant == ZeroAc()) {
      KelMessageDlg::Afficher("Il n'y a aucune écriture à générer car le montant de l'acompte est à zéro !", mtWarning, mbOKSeul);
      return false;
    }
    if (KelMessageDlg::Afficher(Format("Le montant de l'acompte est inférieur ou égal à %d €. Si le paiement a été effectué, voulez-vous le "
                                       "comptabiliser ?",
                                       SeuilDispenseAcompteCVAE),
                                mtConfirmation, mbYesNo) != mrYes)
      return false;
  }
  const int32_t annee = AnneeEcheanceCVAE(Echeance);
  const int32_t mois = EcheanceJuinCVAE(Echeance) ? 6 : 9;
  const std::string reference = ReferenceAcompteCVAE(Echeance);
  // Set up before the lines are added and shown after them, so that it covers both lines.
  TLignesRefuseesCET refusees(Gen);
  Gen.InitEcriture(annee, mois, MonnaieDossier(), journal, false, reference);
  const std::string libelle = "CVAE " + std::to_string(annee) + " acompte " + (mois == 6 ? "juin" : "septembre");
  // The same amount is debited to the instalment account and credited to the journal's frequent
  // account, so the entry balances, dated the 15th like the due date.
  Gen.AjouterLigne(15, "", libelle, montant, ZeroAc(), compte, "", 0, "", "", -1);
  Gen.AjouterLigne(15, "", libelle, ZeroAc(), montant, contrepartie, "", 0, "", "", -1);
  refusees.Afficher();
  NommerEcritureCET(Gen, reference, "Acomptes", "Gestion acompte");
  return true;
}

void TerminerEcritureAcompteCVAE(TGenererEcritureAssistant& Gen, const std::string& Echeance) {
  // The entry under the older reference is removed only once the transfer is done; if it did not
  // happen, that entry stays in place.
  if (Gen.Transfert() && ChercherEcritureParReference(AncienneReferenceAcompteCVAE(Echeance), true) > 0)
    SupprimerEcrituresReference(AncienneReferenceAcompteCVAE(Echeance), false, true, false);
}

// The _P key wins over the computed total when it exists, even if its value is zero. With neither
// key it throws rather than return an amount of zero.
Currency MontantAPayerAcompteCVAE(const TMagasinFormulaireCET& Magasin, const std::string& Echeance) {
  const std::string p = Echeance + "_P", total = Echeance + "_TOTAL";
  if (Magasin.Existe(p)) return Magasin.LireValeur(p);
  if (Magasin.Existe(total)) return Magasin.LireValeur(total);
  throw EGestion(Format("Clé de fusion \"%s\" ou \"%s\" non trouvé !", p.c_str(), total.c_str()));
}

// An empty text means that nothing stands in the way; the SIREN check comes first and applies even
// with no instalment selected.
std::string VerifierEDIAcompteCVAE(int Index) {
  if (KELVerificationSignaletique::SirenIDSP(CodeCabinetEnCours(), CodeDossierEnCours()))
    return "L'identifiant SIREN alphanumérique n'est pas accepté dans cette téléprocédure EDI !";
  if (Index < 0) return "Aucun acompte n'a été sélectionnée.";
  return std::string();
}

// Returns an empty text above the threshold, when there is nothing to ask; an amount equal to the
// threshold still raises the question.
std::string QuestionEDIAcompteCVAE(Currency APayer) {
  if (APayer > EurAc(SeuilDispenseAcompteCVAE)) return std::string();
  return Format("Vous êtes dispensé du paiement de l'acompte si celui-ci est inférieur ou égal à %d €. Voulez-vous continuer ?",
                SeuilDispenseAcompteCVAE);
}

std::string AideAcomptesCVAE() {
  return Format("Si votre cotisation de l'année précédente est inférieure à 3 000 €, vous n'avez pas d'acompte à verser.\r\n"
                "Vous êtes dispensé du paiement de l'acompte si celui-ci est inférieur ou égal à %d €.",
                SeuilDispenseAcompteCVAE);
}

}  // namespace kel
