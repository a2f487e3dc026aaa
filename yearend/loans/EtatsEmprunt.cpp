/*
 * Builds the loan statements as print tables, from the accrual and movement reports to the
 * forecasts and yearly recaps. Most builders set the headings and columns, run one query over a
 * range of loan numbers, load each loan with its schedule and ask TEmprunt for the figures.
 * Amounts are then turned into the dossier's currency, formatted as text and summed into totals,
 * so loans in different currencies can share a total. The characteristics sheets keep each loan's
 * own currency, while the drawdown and suspension lists read their rows straight from a join and
 * load no loan. Cells are positional: a line must follow the order of the columns declared at the
 * top of its builder.
 */
#include "yearend/loans/EtatsEmprunt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <tuple>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "ui/TAttente.h"
#include "yearend/framework/UtilsORI.h"
#include "yearend/loans/AgregatsEmprunt.h"
#include "yearend/loans/OutilsEmprunt.h"

namespace kel {

using emprunt::Arrondi;

namespace {

// The range bounds, the flag and the date put into the queries below are written by this Jet
// formatter, so that text and dates get the quoting the database expects.
const KELValSQL& Sql() { return KELValSQLJet::Instance(); }

// A zero amount prints as an empty cell. Statements that must show a zero call KELFormater::Nombre
// directly instead, as the forecast and the characteristics sheets do.
std::string M(Currency C) { return C == Currency() ? std::string() : KELFormater::Nombre(C, ktcMonnetaire); }
std::string Oui(bool B) { return B ? "OUI" : "NON"; }

// The loan prints' header lines; Monnaie: the currency the amounts are in.
TEditionTableau Edition(const std::string& Titre, char Monnaie) {
  TEditionTableau e;
  e.Titre = Titre;
  // These two lines come first and are present in every case; CaracteristiquesEmprunts counts on
  // that when it cuts the headings back to two to drop the currency.
  e.EnTetes = {Format(" %s - %s", RepertoireDossierEnCours(), NomDossier()), LibellePeriodeTraitement()};
  if (!DossierNonExprimeEnEuro()) e.EnTetes.push_back("Exprimé en " + LibelleMonnaie(Monnaie));
  e.Pied = RaisonSocialeCabinet();
  e.PiedDateHeure = true;
  return e;
}

// Appends the columns in the order given. That order is the contract for the cells of each line
// and for the column positions used in Groupes. The flag marks an amount column.
void Colonnes(TEditionTableau& E, std::initializer_list<std::tuple<const char*, double, bool>> C) {
  for (const auto& [titre, largeur, montant] : C) E.Colonnes.push_back({titre, largeur, montant});
}

// The loans of the range, ticked only when Coches, with the columns asked.
std::unique_ptr<TKELQuery> Emprunts(const std::string& Colonnes, const std::string& Debut, const std::string& Fin, bool Coches,
                                    const std::string& Ordre = "EMP_NUMERO", const std::string& Condition = "") {
  // Both bounds are included and compared as text, so a range that runs backwards returns no loan.
  // Condition is pasted in as it stands before the ORDER BY and therefore has to begin with " AND
  // ". Ordre replaces the default sort and must match any grouping the caller does while reading.
  return KELBdd::CreerRequete(emprunt::BaseRevision,
                              "SELECT " + Colonnes + " FROM EMPRUNT WHERE EMP_NUMERO >= " + Sql().Texte(Debut) +
                                  " AND EMP_NUMERO <= " + Sql().Texte(Fin) + (Coches ? " AND EMP_COCHER = TRUE" : "") + Condition +
                                  " ORDER BY " + Ordre);
}

// A loan ready for a statement: its fields, its stored schedule and the conversion to the
// dossier's currency. Callers compute on E in the loan's own currency and pass the results through
// Dossier before printing or summing them.
struct TEmpruntCharge {
  std::unique_ptr<TEmprunt> E = std::make_unique<TEmprunt>();
  char Monnaie = 'E';
  bool Convertir = false;
  explicit TEmpruntCharge(const std::string& Numero) {
    // The number comes first because ChargerTout loads the schedule of the loan it designates.
    // Without the schedule, the questions about balances, periods and accruals would have no lines
    // to work on. The currency is read last, once the loan's own value has replaced the default.
    E->SetNumeroEmprunt(Numero);
    E->Tableau().ChargerTout();
    Monnaie = E->Emp_Monnaie;
    Convertir = Monnaie != MonnaieDossier();
  }
  // Leaves the amount untouched when the loan is already in the dossier's currency, so no
  // conversion rounding creeps in. The overload below does the same for a whole accrual record.
  Currency Dossier(Currency C) const { return Convertir ? ConvertirMontantMonnaie(MonnaieDossier(), C) : C; }
  TCouruNonEchu Dossier(const TCouruNonEchu& C) const { return Convertir ? ConvertirCouruNonEchu(C, MonnaieDossier()) : C; }
};

// A null column becomes an empty text, which gives a blank cell.
std::string Texte(TKELQuery& Q, const char* C) { return Q.FieldByName(C).IsNull() ? std::string() : Q.FieldByName(C).AsString(); }

// Rounds after each addition, so a running total remains a rounded amount however many loans go
// into it. The parameter M hides the formatting function of that name here.
void Ajouter(Currency& Total, Currency M) { Total = Arrondi(Total + M); }

// A statement's filling under its wait window (the work inline without windows): its title, first text and the
// bar's maximum (none at 0).
template <typename F>
void SousAttente(const std::string& Titre, const std::string& Texte, int Maximum, F&& Travail) {
  // Title, text, position and maximum are set before Executer starts the work. The work fills
  // local variables of the caller by reference and the caller reads them as soon as this returns,
  // so it has to be complete by then.
  TAttente a("AttenteChargement");
  a.SetTitre(Titre);
  a.SetTexte(Texte);
  a.SetPosition(0);
  a.SetValeurMax(Maximum);
  a.SurTraitement = [&](TAttente*) { Travail(a); };
  a.Executer();
}

}  // namespace

std::string TitreEtatCouru(TTypeEtatCouru Type) {
  return Type == teCCA ? "Emprunts - Charges Constatées d'avance" : "Courus non échus";
}

// Elements other than insurance and commission fall back to the interest title, the same fallback
// EtatJustification uses when it picks the amounts.
std::string TitreJustification(TElement Type) {
  switch (Type) {
    case teAssurance: return "Justification des assurances sur emprunts";
    case teCommission: return "Justification des commissions sur emprunts";
    default: return "Justification des intérêts des emprunts";
  }
}

// The type selects both the loans and the calculation. teCCA takes the ticked loans whose
// EMP_ECHOIR is set and asks for the prepaid part of their payment; any other type takes the
// ticked loans without that flag and asks for the interest accrued at the end of the exercise.
TEditionTableau EtatCouruNonEchu(const std::string& Debut, const std::string& Fin, TTypeEtatCouru Type) {
  TEditionTableau e = Edition(TitreEtatCouru(Type), MonnaieDossier());
  Colonnes(e, {{"N° Contrat", 22, false}, {"Objet", 38, false}, {"Intérêts", 18, true}, {"Assurance", 18, true},
               {"Commission", 18, true}, {"Prorata", 16, false}, {"Intérêts", 18, true}, {"Assurance", 18, true},
               {"Commission", 18, true}});
  // A group gives its title, its first column counted from 0 and its width. Here 2 and 3 cover
  // columns 2 to 4, and 6 and 3 cover columns 6 to 8; the prorata in column 5 stands alone. The
  // groups tell apart the two sets of columns with identical titles.
  e.Groupes = {{Type == teCCA ? "Dernière échéance" : "Prochaine échéance", 2, 3},
               {Type == teCCA ? "Charges constatées d'avance" : "Couru non échu", 6, 3}};
  std::array<Currency, 3> t{};
  for (std::unique_ptr<TKELQuery> q = Emprunts("EMP_NUMERO, EMP_OBJET, EMP_MONNAIE", Debut, Fin, true, "EMP_NUMERO",
                                               " AND EMP_ECHOIR = " + Sql().Booleen(Type == teCCA));
       !q->Eof(); q->Next()) {
    const TEmpruntCharge c(Texte(*q, "EMP_NUMERO"));
    // Millesime 0 stands for the current exercise, as in TEmprunt's own methods for the amounts
    // due in the exercise.
    const TCouruNonEchu r = c.Dossier(Type == teCCA ? c.E->CalculerCCA() : c.E->CalculerCouruNonEchu(0, tpcFin));
    e.Lignes.push_back({c.E->Emp_Numero, Texte(*q, "EMP_OBJET"), M(r.Interets), M(r.Assurance), M(r.Commission),
                        LibelleProrata(r.Prorata), M(r.InteretNonEchu), M(r.AssuranceNonEchu), M(r.CommissionNonEchu)});
    // Only the prorated parts are totalled. The full payment amounts in columns 2 to 4 are there
    // to explain the prorata, and their cells in the total line stay blank.
    Ajouter(t[0], r.InteretNonEchu);
    Ajouter(t[1], r.AssuranceNonEchu);
    Ajouter(t[2], r.CommissionNonEchu);
  }
  if (!e.Lignes.empty()) e.Totaux = {"Total", "", "", "", "", "", M(t[0]), M(t[1]), M(t[2])};
  return e;
}

// For each ticked loan, shows the interest, insurance and commission of the payments dated after
// the revision date, then the same amounts less the part already counted by the accrual
// calculation.
TEditionTableau EtatNonCouruNonEchu(const std::string& Debut, const std::string& Fin) {
  TEditionTableau e = Edition("Non courus non échus", MonnaieDossier());
  Colonnes(e, {{"N° Contrat", 22, false}, {"Objet", 40, false}, {"Intérêts", 20, true}, {"Assurance", 20, true},
               {"Commission", 20, true}, {"Intérêts", 20, true}, {"Assurance", 20, true}, {"Commission", 20, true}});
  e.Groupes = {{"Total après l'exercice", 2, 3}, {"Non couru non échu", 5, 3}};
  std::array<Currency, 6> t{};
  int a = 0, m = 0, j = 0;
  // Taking the date apart and rebuilding it in the query drops any time of day, so the comparison
  // starts from midnight of the revision date and a payment dated that very day is left out.
  DecodeDate(DateRevision(), a, m, j);
  for (std::unique_ptr<TKELQuery> q = Emprunts("EMP_NUMERO, EMP_OBJET, EMP_MONNAIE", Debut, Fin, true); !q->Eof(); q->Next()) {
    const TEmpruntCharge c(Texte(*q, "EMP_NUMERO"));
    const TCouruNonEchu r = c.Dossier(c.E->Emp_Echoir ? c.E->CalculerCCA() : c.E->CalculerCouruNonEchu(0, tpcFin));
    // Sums the stored rows rather than the lines in memory. AM_TYPE 0 is teaAmortissement, the
    // ordinary payments, so drawdown and early repayment lines do not enter the sums.
    std::unique_ptr<TKELQuery> s = KELBdd::CreerRequete(
        emprunt::BaseRevision, "SELECT SUM(AM_MT_INT) AS I, SUM(AM_MT_ASSUR) AS A, SUM(AM_MT_COM) AS C FROM AMORTISSEMENT" +
                                   emprunt::FiltreEmprunt(c.E->Emp_Numero) + " AND AM_TYPE = 0 AND AM_DATE > " +
                                   Sql().LaDate(EncodeDate(a, m, j)));
    // A SUM over no matching row still returns one row, holding nulls. A loan with no payment left
    // after the revision date therefore has to be read as zero here.
    const auto somme = [&s, &c](const char* C) {
      return s->Eof() || s->FieldByName(C).IsNull() ? Currency() : c.Dossier(Arrondi(s->FieldByName(C).AsCurrency()));
    };
    const std::array<Currency, 6> v{somme("I"), somme("A"), somme("C"), Currency(), Currency(), Currency()};
    std::array<Currency, 6> l = v;
    // The first three cells keep the sums and the last three take the difference. With 1,000 of
    // interest still to fall due and 80 already accrued, cell 0 shows 1,000 and cell 3 shows 920.
    l[3] = Arrondi(v[0] - r.InteretNonEchu);
    l[4] = Arrondi(v[1] - r.AssuranceNonEchu);
    l[5] = Arrondi(v[2] - r.CommissionNonEchu);
    e.Lignes.push_back({c.E->Emp_Numero, Texte(*q, "EMP_OBJET"), M(l[0]), M(l[1]), M(l[2]), M(l[3]), M(l[4]), M(l[5])});
    for (size_t i = 0; i < t.size(); ++i) Ajouter(t[i], l[i]);
  }
  if (!e.Lignes.empty()) e.Totaux = {"Total", "", M(t[0]), M(t[1]), M(t[2]), M(t[3]), M(t[4]), M(t[5])};
  return e;
}

namespace {

// Follows the order of TQualitePreteur: 0 is a credit institution, and any other value gets the
// second label.
std::string LibelleQualite(int32_t Qualite) {
  return Qualite == 0 ? "Auprès des établissements de crédit" : "Auprès des établissements autres que établissement de crédit";
}

}  // namespace

// Lists the ticked loans grouped by the quality of the lender, with a subtotal for each group and
// a general total. The grouping is done while reading, so it depends on the query sorting by
// EMP_QUAL_PRET first.
TEditionTableau EtatMouvementsExercice(const std::string& Debut, const std::string& Fin) {
  TEditionTableau e = Edition("Mouvements de l'exercice", MonnaieDossier());
  Colonnes(e, {{"N° Contrat - Objet", 70, false}, {"Capital dû Début Exercice", 30, true},
               {"Capital souscrit dans l'exercice", 30, true}, {"Capital remboursé dans l'exercice", 30, true},
               {"Capital dû Fin Exercice", 30, true}});
  std::array<Currency, 4> groupe{}, general{};
  int32_t qualite = -1;
  // Closes the group that has just ended: writes its subtotal and clears the amounts for the next
  // one. While qualite is still -1 no group has been opened, so the first call writes nothing.
  const auto pied = [&] {
    if (qualite < 0) return;
    e.Lignes.push_back({"Total", M(groupe[0]), M(groupe[1]), M(groupe[2]), M(groupe[3])});
    groupe = {};
  };
  for (std::unique_ptr<TKELQuery> q = Emprunts("EMP_QUAL_PRET, EMP_NUMERO, EMP_OBJET, EMP_MONNAIE", Debut, Fin, true,
                                               "EMP_QUAL_PRET, EMP_NUMERO");
       !q->Eof(); q->Next()) {
    // Folds every non-zero quality into 1, so that stored values 1 and 2, for instance, share one
    // heading and one subtotal.
    const int32_t qual = emprunt::Entier(q->FieldByName("EMP_QUAL_PRET")) == 0 ? 0 : 1;
    if (qual != qualite) {
      pied();
      qualite = qual;
      e.GroupesLignes.push_back({{LibelleQualite(qual)}, e.Lignes.size()});
    }
    const TEmpruntCharge c(Texte(*q, "EMP_NUMERO"));
    // Each of the four figures is asked of the loan separately; the closing balance is not worked
    // out from the other three.
    const std::array<Currency, 4> v{c.Dossier(c.E->ResteDuDebutExercice()), c.Dossier(c.E->SouscritsDansExercice()),
                                    c.Dossier(c.E->RembourseDansExercice()), c.Dossier(c.E->ResteDuFinExercice())};
    e.Lignes.push_back({c.E->Emp_Numero + " - " + Texte(*q, "EMP_OBJET"), M(v[0]), M(v[1]), M(v[2]), M(v[3])});
    for (size_t i = 0; i < 4; ++i) {
      Ajouter(groupe[i], v[i]);
      Ajouter(general[i], v[i]);
    }
  }
  // No change of quality follows the last loan, so its group is closed here. With an empty range
  // this adds nothing, and the general total is skipped as well.
  pied();
  if (!e.Lignes.empty()) e.Totaux = {"Total Général", M(general[0]), M(general[1]), M(general[2]), M(general[3])};
  return e;
}

// Works in two passes: the loans are loaded and measured under the wait window, then sorted and
// laid out with nested totals. The sort cannot be left to the query, because whether a loan ran
// for one year at most at the origin is calculated by UnAnMaxiOrigine.
TEditionTableau EtatEcheancesEmprunts(const std::string& Debut, const std::string& Fin) {
  TEditionTableau e = Edition("Etat des échéances des emprunts", MonnaieDossier());
  Colonnes(e, {{"N° Contrat - Objet", 70, false}, {"Capital restant dû Fin de l'exercice", 30, true},
               {"Capital dû à 1 an au plus", 30, true}, {"Capital dû entre 1 et 5 ans", 30, true},
               {"Capital dû à plus de 5 ans", 30, true}});
  struct TRang {
    int32_t Qualite;
    bool Origine;
    std::string Libelle;
    std::array<Currency, 4> Montants;
  };
  std::vector<TRang> rangs;
  int nombre = 0;
  // Uses the same range and tick conditions as the loading loop, so the bar's maximum equals the
  // number of steps taken. The two have to change together.
  if (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(emprunt::BaseRevision, "SELECT COUNT(*) AS NB FROM EMPRUNT WHERE EMP_NUMERO >= " +
                                                                                    Sql().Texte(Debut) + " AND EMP_NUMERO <= " +
                                                                                    Sql().Texte(Fin) + " AND EMP_COCHER = TRUE");
      !q->Eof())
    nombre = q->FieldByName("NB").AsInteger();
  SousAttente("Patientez", "Chargement en cours", nombre, [&](TAttente& Attente) {
    for (std::unique_ptr<TKELQuery> q = Emprunts("EMP_NUMERO, EMP_OBJET", Debut, Fin, true); !q->Eof(); q->Next()) {
      Attente.SetPosition(Attente.Position() + 1);
      Attente.SetTexte(Format("Chargement de %s", Texte(*q, "EMP_NUMERO")));
      const TEmpruntCharge c(Texte(*q, "EMP_NUMERO"));
      std::array<Currency, 4> m{};
      c.E->CalculerEtatEcheance(m);
      for (Currency& v : m) v = c.Dossier(v);
      rangs.push_back({c.E->QualitePreteur() == tqpEtablissementAutre ? 1 : 0, c.E->UnAnMaxiOrigine(),
                       c.E->Emp_Numero + " " + Texte(*q, "EMP_OBJET"), m});
    }
  });
  // In the order of the quality, the origin, then the label (which begins with the loan's own number).
  std::sort(rangs.begin(), rangs.end(), [](const TRang& A, const TRang& B) {
    // False sorts before true, so within a lender quality the loans of more than one year at the
    // origin come ahead of those of one year at most.
    return std::tie(A.Qualite, A.Origine, A.Libelle) < std::tie(B.Qualite, B.Origine, B.Libelle);
  });
  // Three levels of totals run side by side. Each loan is added to all of them; the first two are
  // cleared when their total is printed, and the last runs to the end.
  std::array<Currency, 4> qualite{}, origine{}, general{};
  const auto ligne = [](const std::string& L, const std::array<Currency, 4>& V) {
    return std::vector<std::string>{L, M(V[0]), M(V[1]), M(V[2]), M(V[3])};
  };
  for (size_t i = 0; i < rangs.size(); ++i) {
    const TRang& r = rangs[i];
    // The heading's index is taken before the origin line is added, which makes that origin line
    // the first line of the group.
    if (i == 0 || rangs[i - 1].Qualite != r.Qualite) e.GroupesLignes.push_back({{LibelleQualite(r.Qualite)}, e.Lignes.size()});
    // The origin line is repeated when the quality changes even if the origin stays the same,
    // since the new group needs its own. It has a single cell.
    if (i == 0 || rangs[i - 1].Qualite != r.Qualite || rangs[i - 1].Origine != r.Origine)
      e.Lignes.push_back({r.Origine ? "Un an maximum à l'origine" : "Plus d'un an à l'origine"});
    e.Lignes.push_back(ligne(r.Libelle, r.Montants));
    for (size_t k = 0; k < 4; ++k) {
      Ajouter(qualite[k], r.Montants[k]);
      Ajouter(origine[k], r.Montants[k]);
      Ajouter(general[k], r.Montants[k]);
    }
    // Testing for the last row first matters: it makes finQualite true, and the next condition
    // then stops before reading rangs[i + 1], which would be past the end.
    const bool finQualite = i + 1 == rangs.size() || rangs[i + 1].Qualite != r.Qualite;
    if (finQualite || rangs[i + 1].Origine != r.Origine) {
      // The inner total comes before the outer one. A change of quality also ends the origin, so
      // both are printed there; a change of origin alone prints only this one and leaves the
      // quality total running.
      e.Lignes.push_back(ligne("Total (par date d'origine)", origine));
      origine = {};
    }
    if (finQualite) {
      e.Lignes.push_back(ligne("Total (par qualité du prêteur)", qualite));
      qualite = {};
    }
  }
  if (!rangs.empty()) e.Totaux = ligne("Total Général", general);
  return e;
}

// Explains the charge of the exercise for one element, chosen by Type: what fell due, less what
// had already accrued at the start, plus what has accrued at the end.
TEditionTableau EtatJustification(const std::string& Debut, const std::string& Fin, TElement Type) {
  TEditionTableau e = Edition(TitreJustification(Type), MonnaieDossier());
  Colonnes(e, {{"N° Contrat - Objet", 70, false}, {"Début", 28, true}, {"Fin", 28, true}, {"Echu dans l' exercice", 30, true},
               {"Charges de l' exercice", 30, true}});
  e.Groupes = {{"Couru non échu", 1, 2}};
  // Picks the accrued part matching Type. Its choices have to stay in step with those for the
  // amount due further down, or a charge would mix two elements.
  const auto part = [Type](const TCouruNonEchu& C) {
    return Type == teAssurance ? C.AssuranceNonEchu : Type == teCommission ? C.CommissionNonEchu : C.InteretNonEchu;
  };
  std::array<Currency, 4> t{};
  for (std::unique_ptr<TKELQuery> q = Emprunts("EMP_NUMERO, EMP_OBJET", Debut, Fin, true); !q->Eof(); q->Next()) {
    const TEmpruntCharge c(Texte(*q, "EMP_NUMERO"));
    const Currency echu = c.Dossier(Type == teAssurance    ? c.E->AssuranceEchuExercice()
                                    : Type == teCommission ? c.E->CommissionEchuExercice()
                                                           : c.E->InteretsEchuExercice());
    const Currency debut = c.Dossier(part(c.E->CalculerCouruNonEchu(0, tpcDebut)));
    const Currency fin = c.Dossier(part(c.E->CalculerCouruNonEchu(0, tpcFin)));
    // With 1,200 fallen due, 100 accrued at the start and 80 at the end, the charge is 1,200 - 100
    // + 80 = 1,180. The three amounts are already converted, so the printed figures add up on the
    // line.
    const Currency charge = Arrondi(echu - debut + fin);
    e.Lignes.push_back({c.E->Emp_Numero + " " + Texte(*q, "EMP_OBJET"), M(debut), M(fin), M(echu), M(charge)});
    Ajouter(t[0], debut);
    Ajouter(t[1], fin);
    Ajouter(t[2], echu);
    Ajouter(t[3], charge);
  }
  if (!e.Lignes.empty()) e.Totaux = {"Total", M(t[0]), M(t[1]), M(t[2]), M(t[3])};
  return e;
}

TEditionTableau EtatGaranties(const std::string& Debut, const std::string& Fin) {
  TEditionTableau e = Edition("Emprunts - Etat des garanties", MonnaieDossier());
  e.TitreRapport = "Emprunt - Etat des garanties";
  Colonnes(e, {{"N° Contrat", 24, false}, {"Organisme", 34, false}, {"Capital restant dû", 26, true}, {"Parts sociales", 22, true},
               {"Libellé", 36, false}, {"Montant", 22, true}, {"Sûreté réelle", 14, false}});
  e.Groupes = {{"Garanties", 4, 2}};
  std::array<Currency, 3> avec{}, sans{};
  // -1 means that no loan has been read yet; afterwards it holds the last loan's flag as 0 or 1.
  int8_t surete = -1;
  const auto pieds = [&] {
    e.Lignes.push_back({"Total (garantie par sûreté réelle)", "", M(avec[0]), M(avec[1]), "", M(avec[2]), ""});
    e.Lignes.push_back({"Total (non garantie par sûreté réelle)", "", M(sans[0]), M(sans[1]), "", M(sans[2]), ""});
    e.Lignes.push_back({});
  };
  for (std::unique_ptr<TKELQuery> q = Emprunts("EMP_NUMERO, EMP_NOM_PRET, EMP_MT_PART_SOC, EMP_LIB_GARANTIE, EMP_MT_GARANTIE, "
                                               "EMP_MONNAIE, EMP_SURETE",
                                               Debut, Fin, true);
       !q->Eof(); q->Next()) {
    const bool s = q->FieldByName("EMP_SURETE").AsBoolean();
    if (surete >= 0 && static_cast<bool>(surete) != s) pieds();
    surete = s ? 1 : 0;
    const TEmpruntCharge c(Texte(*q, "EMP_NUMERO"));
    // The balance comes from the loaded schedule, while the member shares and the guarantee come
    // from the query's row. All three are in the loan's currency until converted. Their order here
    // is the order of the cells in both totals.
    const std::array<Currency, 3> v{c.Dossier(c.E->ResteDuFinExercice()), c.Dossier(q->FieldByName("EMP_MT_PART_SOC").AsCurrency()),
                                    c.Dossier(q->FieldByName("EMP_MT_GARANTIE").AsCurrency())};
    e.Lignes.push_back({c.E->Emp_Numero, Texte(*q, "EMP_NOM_PRET"), M(v[0]), M(v[1]), Texte(*q, "EMP_LIB_GARANTIE"), M(v[2]),
                        s ? "X" : ""});
    for (size_t i = 0; i < 3; ++i) Ajouter(s ? avec[i] : sans[i], v[i]);
  }
  // With no loan in the range the table goes back with its columns only; otherwise the closing
  // totals would be printed full of blanks.
  if (surete < 0) return e;
  pieds();
  e.Totaux = {"Total Général", "", M(Arrondi(avec[0] + sans[0])), M(Arrondi(avec[1] + sans[1])), "", M(Arrondi(avec[2] + sans[2])),
              ""};
  return e;
}

// Covers every loan of the range, ticked or not, and shows the tick as an X in the first column.
// AvecCpt adds the account column.
TEditionTableau ListeDesEmprunts(const std::string& Debut, const std::string& Fin, bool AvecCpt) {
  TEditionTableau e = Edition("Liste des emprunts", MonnaieDossier());
  e.TitreRapport = "Liste des Emprunts";
  Colonnes(e, {{"", 5, false}, {"N° Contrat - Objet", 50, false}, {"Nominal", 22, true}, {"Date origine", 18, false},
               {"Durée", 12, false}, {"Taux", 14, true}, {"Versement Constant", 22, true}, {"Amortissement Constant", 22, true}});
  // The extra column obliges each line and the total line to carry one more cell, which the two
  // later tests on AvecCpt add. The page turns to landscape to make room.
  if (AvecCpt) e.Colonnes.push_back({"N° Compte - Libellé", 40, false});
  e.Paysage = AvecCpt;
  std::array<Currency, 3> t{};
  static const char* const lettres[] = {"M", "T", "S", "A"};
  for (std::unique_ptr<TKELQuery> q = Emprunts("EMP_NUMERO, EMP_OBJET, EMP_MONNAIE, EMP_MT_NOMINAL, EMP_PERIODICITE, "
                                               "EMP_DATE_DEBLOC, EMP_DUREE, EMP_TX_ASSUR, EMP_TX_INT, EMP_MT_VERS_CONST, "
                                               "EMP_MODE_CALC, EMP_COCHER, CPT_CODE",
                                               Debut, Fin, false);
       !q->Eof(); q->Next()) {
    const TEmpruntCharge c(Texte(*q, "EMP_NUMERO"));
    const TLigneAmort premier = c.E->ChercherEcheance(1);
    Currency versement, amortissement;
    // Mode 1, constant amortisation, shows the capital repaid by the first payment. Mode 2, free
    // entry, shows the amount of that payment. Otherwise the stored constant payment is used. The
    // variable left at zero prints as a blank cell in the other column.
    switch (emprunt::Entier(q->FieldByName("EMP_MODE_CALC"))) {
      case 1: amortissement = premier.Am_Mt_Capital_Remb; break;
      case 2: versement = premier.Am_Mt_Echeance; break;
      default: versement = q->FieldByName("EMP_MT_VERS_CONST").AsCurrency(); break;
    }
    const Currency nominal = c.Dossier(q->FieldByName("EMP_MT_NOMINAL").AsCurrency());
    versement = c.Dossier(versement);
    amortissement = c.Dossier(amortissement);
    Ajouter(t[0], nominal);
    Ajouter(t[1], versement);
    Ajouter(t[2], amortissement);
    // Keeps the index within the four letters: a stored 7 would be read as 3 and print A.
    const int32_t periodicite = std::clamp(emprunt::Entier(q->FieldByName("EMP_PERIODICITE")), 0, 3);
    // The rate shown is interest plus insurance, without the commission, rounded to four decimals
    // to remove floating-point residue: 3.5 and 0.36 give 3.86.
    const double taux =
        std::round((q->FieldByName("EMP_TX_INT").AsFloat() + q->FieldByName("EMP_TX_ASSUR").AsFloat()) * 10000) / 10000;
    std::vector<std::string> l{q->FieldByName("EMP_COCHER").AsBoolean() ? "X" : "",
                               c.E->Emp_Numero + " - " + Texte(*q, "EMP_OBJET"), M(nominal),
                               c.E->Emp_Date_Debloc > 0 ? KELFormater::Date(c.E->Emp_Date_Debloc) : std::string(),
                               Format("%d %s", emprunt::Entier(q->FieldByName("EMP_DUREE")), lettres[periodicite]),
                               KELFormater::Nombre(static_cast<long double>(taux), ktc4Decimales), M(versement), M(amortissement)};
    if (AvecCpt) {
      const std::string compte = Trim(Texte(*q, "CPT_CODE"));
      l.push_back(compte + " - " + LibelleCompte(compte));
    }
    e.Lignes.push_back(std::move(l));
  }
  if (!e.Lignes.empty()) {
    e.Totaux = {"", "Total", M(t[0]), "", "", "", M(t[1]), M(t[2])};
    if (AvecCpt) e.Totaux.push_back("");
  }
  return e;
}

// Prints one sheet for each loan of the range, ticked or not, as a group of label and value lines.
TEditionTableau CaracteristiquesEmprunts(const std::string& Debut, const std::string& Fin) {
  TEditionTableau e = Edition("Caractéristique d'un emprunt", MonnaieDossier());
  // Each loan's sheet says its own currency, its amounts unconverted: the page claims none of the dossier's.
  e.EnTetes.resize(2);
  Colonnes(e, {{"", 60, false}, {"", 60, false}, {"", 30, false}, {"", 30, false}});
  static const char* const modes[] = {"Versements constants", "Amortissement constant", "Saisie libre"};
  for (std::unique_ptr<TKELQuery> q = Emprunts("EMP_NUMERO", Debut, Fin, false); !q->Eof(); q->Next()) {
    const TEmpruntCharge c(Texte(*q, "EMP_NUMERO"));
    const TEmprunt& x = *c.E;
    // Unlike M, this prints a zero as an amount, so every figure on the sheet is stated. Dates
    // that are not set still give an empty text.
    const auto m = [](Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); };
    const auto d = [](TDateTime D) { return D > 0 ? KELFormater::Date(D) : std::string(); };
    const auto t = [](Currency C) { return KELFormater::Nombre(C, ktc4Decimales); };
    const auto r = [](double R) { return KELFormater::Nombre(static_cast<long double>(R), ktc4Decimales); };
    e.GroupesLignes.push_back({{"Emprunt " + x.Emp_Numero, DossierNonExprimeEnEuro() ? "" : "Exprimé en " + LibelleMonnaie(x.Emp_Monnaie)},
                               e.Lignes.size()});
    // Rows are written with one to four cells and evened out below. Labels that open a section
    // begin with a space, the others do not. In the constant payment section the total adds the
    // fixed insurance to the calculated payment: 500 and 12 give 512.
    const std::vector<std::vector<std::string>> lignes{
        {" Identification"},
        {"Numéro du contrat ", x.Emp_Numero},
        {"Objet de l'emprunt ", x.Emp_Objet},
        {"Nom du prêteur ", x.Emp_Nom_Pret},
        {"Qualité du prêteur ", x.Emp_Qual_Pret == 0 ? "Etablissement de crédit" : "Autre que établissement de crédit"},
        {"Compte comptable ", x.Cpt_Code + " " + LibelleCompte(x.Cpt_Code)},
        {" Caractéristique"},
        {"Montant nominal ", m(x.Emp_Mt_Nominal)},
        {"Date déblocage initial ", d(x.Emp_Date_Debloc), "Montant déblocage", m(x.Emp_Mt_Debloc_Initial)},
        {"Mode de calcul ", modes[std::clamp<int>(x.Emp_Mode_Calc, 0, 2)]},
        {"Date du 1° versement ", d(x.Emp_Date_Prem_Vers), "Périodicité ", LibellePeriodicite(x.Emp_Periodicite)},
        {"Durée ", std::to_string(x.Emp_Duree), "Jour échéance ", std::to_string(x.Emp_Jour_Ech)},
        {"Déblocages multiples ", Oui(x.DeblocageMultiple()), m(x.TotalDeblocageMultiple())},
        {"Remboursement anticipés", Oui(x.RemboursementAnticipe()), m(x.TotalRemboursementAnticipe())},
        {" Garantie"},
        {"Désignation ", x.Emp_Lib_Garantie},
        {"Mt. de la garantie ", m(x.Emp_Mt_Garantie), "Mt. des parts sociales ", m(x.Emp_Mt_Part_Soc)},
        {"Sûreté réelle ", Oui(x.Emp_Surete)},
        {" Intérêts, Commission et Assurance", "Taux % / Taux équivalent %", "Montant Fixe", "Proratiser"},
        {"Intérêts", t(x.Emp_Tx_Int) + " / " + r(x.CalculerTauxEquivalentInteret()), "", Oui(x.Emp_Prorat_Int)},
        {"Assurance", t(x.Emp_Tx_Assur) + " / " + r(x.CalculerTauxEquivalentAssur()), m(x.Emp_Mt_Assur_Fixe),
         Oui(x.Emp_Prorat_Assur)},
        {"Commission", t(x.Emp_Tx_Com) + " / " + r(x.CalculerTauxEquivalentCom()), m(x.Emp_Mt_Com), Oui(x.Emp_Prorat_Com)},
        {"Terme à échoir ", Oui(x.Emp_Echoir)},
        {"Frais de dossier ", m(x.Emp_Mt_Frais), "Appliqués sur 1ère éch ", Oui(x.Emp_Frais_Prem_Echeance)},
        {" Versement constant"},
        {"Hors assurance fixe ", m(x.CalculerRemboursementEcheance()) + " " + CaractereMonnaie(x.Emp_Monnaie)},
        {"Assurance fixe ", m(x.Emp_Mt_Assur_Fixe)},
        {"Total ", m(Arrondi(x.CalculerRemboursementEcheance() + x.Emp_Mt_Assur_Fixe))},
        {"Compte de charge d'intérêt ", x.Emp_Int_Charge, "Compte de prime d'assurance ", x.Emp_Assur_Prime},
        {"Compte de commissions", x.Emp_Com, "Compte de frais de dossier ", x.Emp_Frais_Dossier},
        {"Compte de C.C.A. ", x.Emp_CCA}};
    // Each row is copied because the list is const, then padded with empty cells to the four
    // columns declared above.
    for (std::vector<std::string> l : lignes) {
      l.resize(4);
      e.Lignes.push_back(std::move(l));
    }
  }
  return e;
}

// Adds up the ticked loans in a grid of numbered rows by period, derives the total rows from the
// sums, and only then writes the lines. The row numbers are keys shared by these three stages, not
// printing positions.
TEditionTableau EtatPrevisionnelEmprunts(const std::string& Debut, const std::string& Fin,
                                         const std::array<TPeriode, 5>& Periodes) {
  TEditionTableau e = Edition("Etat prévisionnel des emprunts", MonnaieDossier());
  e.Paysage = true;
  e.Colonnes.push_back({"Désignation", 60, false});
  // Every one of the five periods has its column; one left out shows zeros.
  for (const TPeriode& p : Periodes)
    e.Colonnes.push_back({"Période du " + KELFormater::Date(p.Deb) + " au " + KELFormater::Date(p.Fin), 38, true});
  const size_t nb = e.Colonnes.size() - 1;
  // The values by row number (1 to 24), one column a period.
  std::array<std::vector<Currency>, 25> v;
  // Row 0 is never used; the array has 25 entries so that the numbers 1 to 24 can index it
  // directly.
  for (auto& r : v) r.assign(nb, Currency());
  bool emprunts = false;
  for (std::unique_ptr<TKELQuery> q = Emprunts("EMP_NUMERO", Debut, Fin, true); !q->Eof(); q->Next()) {
    emprunts = true;
    const TEmpruntCharge c(Texte(*q, "EMP_NUMERO"));
    const TEmprunt& x = *c.E;
    size_t col = 0;
    for (const TPeriode& p : Periodes) {
      // A period left out has no start date. Its column must still be counted, or the figures of
      // the next period would land under the wrong heading.
      if (p.Deb <= 0) {
        ++col;
        continue;
      }
      // Converts before adding, since one cell gathers loans that may be in different currencies.
      // It writes to the current col, which is captured by reference.
      const auto ajouter = [&](int Ligne, Currency M) { Ajouter(v[static_cast<size_t>(Ligne)][col], c.Dossier(M)); };
      ajouter(1, x.ResteDuDebutPeriode(p.Deb));
      Currency deblocages = x.SommeElementPeriode(teDeblocage, p.Deb, p.Fin);
      // The initial drawdown is a field of the loan, added here to the drawdowns found in the
      // schedule when its date falls in the period, first and last day included.
      if (x.Emp_Date_Debloc >= p.Deb && x.Emp_Date_Debloc <= p.Fin) deblocages = Arrondi(deblocages + x.Emp_Mt_Debloc_Initial);
      ajouter(2, deblocages);
      ajouter(3, x.SommeElementPeriode(teCapitalRemb, p.Deb, p.Fin));
      ajouter(4, x.SommeElementPeriode(teRemboursement, p.Deb, p.Fin));
      ajouter(5, x.ResteDuFinPeriode(p.Fin));
      const TCouruNonEchu d = x.CalculerCouruNonEchuPeriode(p.Deb, p.Fin, tpcDebut);
      const TCouruNonEchu f = x.CalculerCouruNonEchuPeriode(p.Deb, p.Fin, tpcFin);
      ajouter(6, x.SommeElementPeriode(teInterets, p.Deb, p.Fin));
      ajouter(7, d.InteretNonEchu);
      ajouter(8, f.InteretNonEchu);
      ajouter(10, x.SommeElementPeriode(teAssurance, p.Deb, p.Fin));
      ajouter(11, d.AssuranceNonEchu);
      ajouter(12, f.AssuranceNonEchu);
      ajouter(20, x.SommeElementPeriode(teCommission, p.Deb, p.Fin));
      ajouter(21, d.CommissionNonEchu);
      ajouter(22, f.CommissionNonEchu);
      // What remains to run starts on the day after the period ends, so a payment dated on the
      // last day counts in the period and not a second time in the remainder.
      const TDateTime a = p.Fin + 1, z = x.DateFinAmortissement();
      ajouter(15, x.SommeElementPeriode(teInterets, a, z));
      ajouter(16, x.SommeElementPeriode(teAssurance, a, z));
      ajouter(24, x.SommeElementPeriode(teCommission, a, z));
      ajouter(17, x.SommeElementPeriode(teCapitalRemb, a, z));
      ++col;
    }
  }
  if (!emprunts) return e;
  for (size_t k = 0; k < nb; ++k) {
    // Reads the grid by reference, so it sees the rows written just below. Rows 9, 13 and 23 must
    // therefore be set before row 14, which adds them up.
    const auto r = [&v, k](int L) { return v[static_cast<size_t>(L)][k]; };
    // Paid, less the opening accrual, plus the closing one: 1,200 - 100 + 80 = 1,180. Insurance
    // and commission follow the same rule in rows 13 and 23.
    v[9][k] = Arrondi(r(6) - r(7) + r(8));
    v[13][k] = Arrondi(r(10) - r(11) + r(12));
    v[23][k] = Arrondi(r(20) - r(21) + r(22));
    v[14][k] = Arrondi(r(9) + r(13) + r(23));
    v[18][k] = Arrondi(r(15) + r(16) + r(24) + r(17));
    // The annuities are what was actually paid, with no accrual: 5,000 of capital, 1,200 of
    // interest, 150 of insurance and 50 of commission give 6,400. Early repayments, in row 4, are
    // not included.
    v[19][k] = Arrondi(r(3) + r(6) + r(10) + r(20));
  }
  // A section title takes a full line, with an empty cell under each period.
  const auto section = [&e, nb](const char* Titre) {
    std::vector<std::string> l{Titre};
    l.resize(nb + 1);
    e.Lignes.push_back(std::move(l));
  };
  // Formats directly rather than through M, so that zeros are printed, including those of a period
  // left out.
  const auto ligne = [&e, &v](const char* Titre, int L) {
    std::vector<std::string> l{Titre};
    for (Currency m : v[static_cast<size_t>(L)]) l.push_back(KELFormater::Nombre(m, ktcMonnetaire));
    e.Lignes.push_back(std::move(l));
  };
  section(" Capital");
  ligne("Début de la période", 1);
  ligne("Déblocages", 2);
  ligne("Remboursements", 3);
  ligne("Remboursements anticipés", 4);
  ligne("Fin de la période", 5);
  section(" Intérêts");
  ligne("Payés", 6);
  ligne("Courus non échus début", 7);
  ligne("Courus non échus fin", 8);
  ligne("Total", 9);
  section(" Assurances");
  ligne("Payées", 10);
  ligne("Courues non échues début", 11);
  ligne("Courues non échues fin", 12);
  ligne("Total", 13);
  section(" Commissions");
  // The commissions are rows 20 to 23 but print ahead of row 14, the charges, which include them.
  // The same goes for row 24 further down, printed between 16 and 17.
  ligne("Payées", 20);
  ligne("Courues non échues début", 21);
  ligne("Courues non échues fin", 22);
  ligne("Total", 23);
  ligne("Charges", 14);
  section(" Reste à courir");
  ligne("Intérêts", 15);
  ligne("Assurances", 16);
  ligne("Commissions", 24);
  ligne("Capital", 17);
  ligne("Total", 18);
  ligne("Annuités", 19);
  return e;
}

namespace {

// The ticked loans of the range, by drawdown date then number.
std::vector<std::unique_ptr<TEmpruntCharge>> EmpruntsRecap(const std::string& Debut, const std::string& Fin) {
  // All the loans are loaded before the first is printed, unlike the other statements, because the
  // order relies on a date read from the loaded loan. Holding them by pointer lets the sort move
  // pointers rather than loans.
  std::vector<std::unique_ptr<TEmpruntCharge>> r;
  for (std::unique_ptr<TKELQuery> q = Emprunts("EMP_NUMERO", Debut, Fin, true); !q->Eof(); q->Next())
    r.push_back(std::make_unique<TEmpruntCharge>(Texte(*q, "EMP_NUMERO")));
  // A loan with no drawdown date has 0 there and comes first. The number settles equal dates,
  // which keeps the order stable from one print to the next.
  std::sort(r.begin(), r.end(), [](const auto& A, const auto& B) {
    return std::tie(A->E->Emp_Date_Debloc, A->E->Emp_Numero) < std::tie(B->E->Emp_Date_Debloc, B->E->Emp_Numero);
  });
  return r;
}

// Writes the prorata as a fraction, such as 45/360, and leaves the cell empty when the dividend is
// not above zero.
std::string ProrataRecap(const TProrata& P) {
  return P.Dividende > Currency() ? CurrToStr(P.Dividende) + "/" + CurrToStr(P.Diviseur) : std::string();
}

}  // namespace

TEditionTableau RecapInteretsEmprunts(const std::string& Debut, const std::string& Fin) {
  TEditionTableau e = Edition("INTERETS", MonnaieDossier());
  e.TitreRapport = "Récapitulatif des emprunts (intérêts)";
  e.Paysage = true;
  Colonnes(e, {{"Numéro", 20, false}, {"Nom de l'emprunt", 40, false}, {"Date", 18, false}, {"Organisme Prêteur", 36, false},
               {"Taux", 14, false}, {"Echus dans l'exercice", 24, true}, {"Prorata", 14, false}, {"Montant", 22, true},
               {"Prorata", 14, false}, {"Montant", 22, true}, {"Charges de l'exercice", 24, true}, {"Garanties", 22, true}});
  e.Groupes = {{"Courus non échus Début d'exercice", 6, 2}, {"Courus non échus Fin d'exercice", 8, 2}};
  std::array<Currency, 5> t{};
  // When the revision date lies beyond the end of the exercise, the figures cover the time from
  // the start of the following exercise to the revision date instead of the exercise itself.
  const bool apres = RevisionApresFinExercice();
  SousAttente("Edition des intérêts", "Traitement en cours...", 0, [&](TAttente&) {
    for (const auto& c : EmpruntsRecap(Debut, Fin)) {
      const TEmprunt& x = *c->E;
      TCouruNonEchu s, f;
      Currency echus;
      if (apres) {
        // Both accruals and the amount due have to be taken over the same dates; the charge
        // calculated from them would otherwise combine two different periods.
        s = x.CalculerCouruNonEchuPeriode(DebutExerciceNPlus(1), DateRevision(), tpcDebut);
        f = x.CalculerCouruNonEchuPeriode(DebutExerciceNPlus(1), DateRevision(), tpcFin);
        echus = x.InteretsEchuPeriode(DebutExerciceNPlus(1), DateRevision());
      } else {
        s = x.CalculerCouruNonEchu(0, tpcDebut);
        f = x.CalculerCouruNonEchu(0, tpcFin);
        echus = x.InteretsEchuExercice();
      }
      // The order matches the totals and the amount cells of the line. The charge, the fourth
      // value, is worked out in the loan's currency and converted once as a whole.
      const std::array<Currency, 5> v{c->Dossier(echus), c->Dossier(s.InteretNonEchu), c->Dossier(f.InteretNonEchu),
                                      c->Dossier(echus - s.InteretNonEchu + f.InteretNonEchu), c->Dossier(x.Emp_Mt_Garantie)};
      e.Lignes.push_back({x.Emp_Numero, x.Emp_Objet, x.Emp_Date_Debloc > 0 ? KELFormater::Date(x.Emp_Date_Debloc) : std::string(),
                          x.Emp_Nom_Pret, CurrToStr(x.Emp_Tx_Int) + "%", M(v[0]), ProrataRecap(s.Prorata), M(v[1]),
                          ProrataRecap(f.Prorata), M(v[2]), M(v[3]), M(v[4])});
      for (size_t i = 0; i < t.size(); ++i) t[i] += v[i];
    }
  });
  if (!e.Lignes.empty()) e.Totaux = {"Totaux", "", "", "", "", M(t[0]), "", M(t[1]), "", M(t[2]), M(t[3]), M(t[4])};
  return e;
}

TEditionTableau RecapCapitalEmprunts(const std::string& Debut, const std::string& Fin) {
  TEditionTableau e = Edition("EMPRUNTS", MonnaieDossier());
  e.TitreRapport = "Récapitulatif des emprunts (capital)";
  e.Paysage = true;
  Colonnes(e, {{"Numéro", 20, false}, {"Nom de l'emprunt", 38, false}, {"Date", 18, false}, {"Organisme Prêteur", 34, false},
               {"Durée", 12, false}, {"A l'origine", 22, true}, {"Début de l'exercice", 22, true},
               {"Remboursé dans l'ex.", 22, true}, {"Fin d'exercice", 22, true}, {"A 1 an au +", 22, true},
               {"Entre 1 et 5 ans", 22, true}, {"A + de 5 ans", 22, true}});
  e.Groupes = {{"Montant des Emprunts", 5, 4}, {"Répartition du capital restant dû", 9, 3}};
  static const char* const lettres[] = {"m", "t", "s", "a"};
  std::array<Currency, 7> t{};
  const bool apres = RevisionApresFinExercice();
  SousAttente("Edition des emprunts", "Traitement en cours...", 0, [&](TAttente&) {
    for (const auto& c : EmpruntsRecap(Debut, Fin)) {
      const TEmprunt& x = *c->E;
      std::array<Currency, 4> echeances{};
      // Supplies the closing balance and its split by maturity in both cases. Only the opening
      // balance and the capital repaid, just below, depend on where the revision date falls.
      x.CalculerEtatEcheance(echeances);
      const Currency debut = apres ? x.ResteDuDebutPeriode(DebutExerciceNPlus(1)) : x.ResteDuDebutExercice();
      const Currency rembourse = apres ? x.RembourseDansPeriode(DebutExerciceNPlus(1), DateRevision()) : x.RembourseDansExercice();
      // Nominal, opening balance, capital repaid, closing balance, then the three maturities: the
      // order of columns 5 to 11 and of the totals.
      const std::array<Currency, 7> v{c->Dossier(x.Emp_Mt_Nominal), c->Dossier(debut),         c->Dossier(rembourse),
                                      c->Dossier(echeances[0]),      c->Dossier(echeances[1]), c->Dossier(echeances[2]),
                                      c->Dossier(echeances[3])};
      e.Lignes.push_back({x.Emp_Numero, x.Emp_Objet, x.Emp_Date_Debloc > 0 ? KELFormater::Date(x.Emp_Date_Debloc) : std::string(),
                          x.Emp_Nom_Pret, Format("%d %s", x.Emp_Duree, lettres[std::clamp<int>(x.Emp_Periodicite, 0, 3)]), M(v[0]),
                          M(v[1]), M(v[2]), M(v[3]), M(v[4]), M(v[5]), M(v[6])});
      for (size_t i = 0; i < t.size(); ++i) t[i] += v[i];
    }
  });
  if (!e.Lignes.empty())
    e.Totaux = {"Totaux", "", "", "", "", M(t[0]), M(t[1]), M(t[2]), M(t[3]), M(t[4]), M(t[5]), M(t[6])};
  return e;
}

// Serves two tables that differ only by name and column prefix. The query renames the date and the
// amount, so the loop below is the same for drawdowns and early repayments.
TEditionTableau EtatDeblocagesEmprunts(const std::string& Debut, const std::string& Fin, TTypeEvenementDeblocage Type) {
  const bool deblocages = Type == taDeblocage;
  TEditionTableau e = Edition(deblocages ? "Déblocages multiples" : "Remboursements anticipés", MonnaieDossier());
  Colonnes(e, {{"Date", 30, false}, {"Montant", 40, true}});
  const std::string table = deblocages ? "DEBLOCAGE" : "REMBOURSEMENT", prefixe = deblocages ? "DEB" : "REM";
  // The inner join leaves out loans without any event, and the tick is not considered. Sorting by
  // loan number first is what lets the loop detect a new loan by comparing with the previous row.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      emprunt::BaseRevision,
      "SELECT EMPRUNT.EMP_NUMERO, EMP_OBJET, EMP_MONNAIE, " + prefixe + "_DATE AS LA_DATE, " + prefixe + "_MT AS MONTANT FROM EMPRUNT "
      "INNER JOIN " + table + " ON EMPRUNT.EMP_NUMERO = " + table + ".EMP_NUMERO WHERE EMPRUNT.EMP_NUMERO >= " + Sql().Texte(Debut) +
          " AND EMPRUNT.EMP_NUMERO <= " + Sql().Texte(Fin) + " ORDER BY EMPRUNT.EMP_NUMERO, " + prefixe + "_DATE");
  std::string courant;
  Currency total;
  // Writes the total of the loan just finished and starts again from zero. Before the first loan
  // courant is empty, so no total is printed.
  const auto pied = [&] {
    if (!courant.empty()) e.Lignes.push_back({"Total", M(total)});
    total = Currency();
  };
  for (; !q->Eof(); q->Next()) {
    const std::string numero = Texte(*q, "EMP_NUMERO");
    if (numero != courant) {
      pied();
      courant = numero;
      e.GroupesLignes.push_back({{"Emprunt " + numero + " - " + Texte(*q, "EMP_OBJET")}, e.Lignes.size()});
    }
    // No loan is loaded here, so the currency is checked on the row itself. An amount whose
    // currency is not exactly one character is taken to be in the dossier's currency already.
    const std::string m = Texte(*q, "EMP_MONNAIE");
    Currency montant = q->FieldByName("MONTANT").AsCurrency();
    if (m.size() == 1 && m[0] != MonnaieDossier()) montant = ConvertirMontantMonnaie(MonnaieDossier(), montant);
    Ajouter(total, montant);
    e.Lignes.push_back({q->FieldByName("LA_DATE").IsNull() ? std::string() : KELFormater::Date(q->FieldByName("LA_DATE").AsDateTime()),
                        M(montant)});
  }
  // Closes the last loan, which no later row would do. There is no general total in this
  // statement.
  pied();
  return e;
}

// Lists the suspensions loan by loan, ticked or not, in order of year and month. It carries no
// amounts, so there is neither conversion nor total.
TEditionTableau EtatSuspensionsEmprunts(const std::string& Debut, const std::string& Fin) {
  TEditionTableau e = Edition("Suspension d'échéances", MonnaieDossier());
  Colonnes(e, {{"Date", 24, false}, {"Nombre d'échéances", 30, false}, {"Suspension de l'assurance", 34, false},
               {"Suspension de la com.", 30, false}, {"Option", 50, false}});
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      emprunt::BaseRevision,
      "SELECT EMPRUNT.EMP_NUMERO, EMP_OBJET, SUS_ANNEE, SUS_MOIS, SUS_NB_ECH, SUS_ASSURANCE, SUS_COMMISSION, SUS_OPTION FROM "
      "EMPRUNT INNER JOIN SUSPENSION ON EMPRUNT.EMP_NUMERO = SUSPENSION.EMP_NUMERO WHERE EMPRUNT.EMP_NUMERO >= " +
          Sql().Texte(Debut) + " AND EMPRUNT.EMP_NUMERO <= " + Sql().Texte(Fin) + " ORDER BY EMPRUNT.EMP_NUMERO, SUS_ANNEE, SUS_MOIS");
  std::string courant;
  for (; !q->Eof(); q->Next()) {
    const std::string numero = Texte(*q, "EMP_NUMERO");
    // A change of number opens a new group at the line about to be added; the query's sort on the
    // loan number keeps each loan in one group.
    if (numero != courant) {
      courant = numero;
      e.GroupesLignes.push_back({{"Emprunt " + numero + " - " + Texte(*q, "EMP_OBJET")}, e.Lignes.size()});
    }
    // The date is the month and year of the suspension put together as text, such as 3/2024.
    // Option 0 is tosSuspensEcheance, the whole payment; any other value is labelled as a
    // suspension of the amortisation alone.
    e.Lignes.push_back({Texte(*q, "SUS_MOIS") + "/" + Texte(*q, "SUS_ANNEE"), Texte(*q, "SUS_NB_ECH"),
                        q->FieldByName("SUS_ASSURANCE").AsBoolean() ? "X" : "", q->FieldByName("SUS_COMMISSION").AsBoolean() ? "X" : "",
                        emprunt::Entier(q->FieldByName("SUS_OPTION")) == 0 ? "Suspension de l'échéance" : "Suspension de l'amortissement"});
  }
  return e;
}

}  // namespace kel
