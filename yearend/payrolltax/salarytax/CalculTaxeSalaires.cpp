// The salary-tax computation (see CalculTaxeSalaires.h).
#include "yearend/payrolltax/salarytax/CalculTaxeSalaires.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/log/EGestion.h"
#include "yearend/payrolltax/salarytax/DatamoduleTS.h"

namespace kel {

namespace {

// An amount column, held as text or as a real; 0 when empty.
template <typename F>
Currency Montant(F& Champ) {
  return Champ.IsNull() ? Currency() : ts::MontantTexte(Champ.AsString());
}
// The rate goes through Montant first, so it is cut to the four decimals of a Currency before it
// becomes a double.
template <typename F>
double Reel(F& Champ) {
  return Champ.IsNull() ? 0.0 : Montant(Champ).EnDouble();
}
// Gives Defaut for a null column and for text that is not an integer; the callers here pass -1, so
// that a missing setting or sector matches no valid value.
template <typename F>
int32_t Entier(F& Champ, int32_t Defaut) {
  int32_t v = Defaut;
  return Champ.IsNull() || !TryStrToInt(Trim(Champ.AsString()), v) ? Defaut : v;
}

// Rate × base / 100 at four decimals.
Currency Appliquer(double Taux, Currency Base) { return Currency::DepuisDouble(Base.EnDouble() * Taux / 100.0); }
// The percentage is itself held as a Currency: 20 means 20 %, so 20 on a base of 1500 gives 300.
Currency Pourcentage(Currency Base, Currency Pc) { return Appliquer(Pc.EnDouble(), Base); }

// A SUM over no rows still returns one row holding NULL, hence the test on the column as well as
// on Eof; both cases count as zero.
Currency SommeFloat(const std::string& Sql, const char* Alias) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", Sql);
  return q->Eof() || q->FieldByName(Alias).IsNull() ? Currency() : Currency::DepuisDouble(q->FieldByName(Alias).AsFloat());
}

}  // namespace

TCalculTaxeSalaires::TCalculTaxeSalaires(TDatamoduleTS& Donnees) : FDonnees(Donnees) {}

// Reads the dossier's declaration rhythm again from the refreshed table. With no settings row, or
// a value other than 0, 1 or 2, RythmeDeclaration keeps what it held before.
void TCalculTaxeSalaires::LireRythmeDeclaration() {
  TKELTable& d = FDonnees.TableTS_PARAM_D();
  KELBdd::RafraichirTables({&d});
  d.First();
  if (d.Eof()) return;
  switch (Entier(d.FieldByName("TS_PARAM_RYTHME_DECL"), -1)) {
    case 2: RythmeDeclaration = rdAnnuelle; break;
    case 1: RythmeDeclaration = rdTrimestrielle; break;
    case 0: RythmeDeclaration = rdMensuelle; break;
    default: break;
  }
}

// Widens a month to the months of its declaration. For a quarter outside 1 to 12 the two bounds
// are left untouched, so the caller must initialise them.
void TCalculTaxeSalaires::BornesPeriodes(int32_t Periode, TRythmeDeclaration Periodicite, int32_t& PeriodeDebut, int32_t& PeriodeFin) {
  switch (Periodicite) {
    case rdMensuelle: PeriodeDebut = PeriodeFin = Periode; break;
    case rdTrimestrielle:
      if (Periode >= 1 && Periode <= 12) {
        // Integer division finds the quarter: month 5 gives (5 - 1) / 3 * 3 + 1 = 4, so months 4
        // to 6.
        PeriodeDebut = (Periode - 1) / 3 * 3 + 1;
        PeriodeFin = PeriodeDebut + 2;
      }
      break;
    case rdAnnuelle: PeriodeDebut = 1; PeriodeFin = 12; break;
  }
}

// Computes the taxable share from the previous year's turnovers: the part not subject to VAT over
// the total. Besides its return value, each call overwrites rPcImposition in the shared result, so
// a caller that needs that field must read it before asking for another sector.
Currency TCalculTaxeSalaires::PourcentageImpositionSecteur(int32_t Secteur, int32_t Annee, double& PourcentageAvantAssoup) {
  FDonnees.TrouverAnnee(Annee);
  PourcentageAvantAssoup = 0;
  // The turnovers are text columns: summed here on their exact amounts, whatever the decimal separator.
  Currency d, n;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", Format("SELECT TTE_SECTEUR, TTE_CA_NM1, TTE_CA_NON_ASSUJETTI_NM1 FROM TS_TAXE_ETABLISSEMENT WHERE TTE_ANNEE = %d", Annee));
  for (q->First(); !q->Eof(); q->Next()) {
    // SectPc adds up the rows of the whole year, those without a sector included; another value
    // keeps its own sector's rows only.
    if (Secteur != SectPc && Entier(q->FieldByName("TTE_SECTEUR"), -1) != Secteur) continue;
    d += Montant(q->FieldByName("TTE_CA_NM1"));
    n += Montant(q->FieldByName("TTE_CA_NON_ASSUJETTI_NM1"));
  }
  // Without turnover the ratio stays 1, which taxes the sector at 100 %, while
  // PourcentageAvantAssoup stays 0.
  double r = 1;
  if (d != Currency()) {
    r = std::nearbyint(n.EnDouble() / d.EnDouble() * 10000.0) / 10000.0;  // nearest, ties to even
    PourcentageAvantAssoup = static_cast<double>(KELFormater::Arrondi(r * 100));
  }
  // The whole part of the ratio in percent, on the four-decimal ratio (0.1999 gives 19).
  const int64_t p = static_cast<int64_t>(std::nearbyint(r * 10000.0)) / 100;
  // Below 10 and above 20 the whole percentage is used as it is; from 10 to 20 the year's
  // parameters replace it, for example 15 reads TS_PARAM_POURCENT_15.
  Currency resultat = Currency::DepuisEntier(p), imposition = resultat;
  if (p >= 10 && p <= 20) {
    resultat = Montant(FDonnees.TableTS_PARAM().FieldByName(Format("TS_PARAM_POURCENT_%d", static_cast<int>(p))));
    // At 20 the two results can differ: rPcImposition keeps only the whole part of the parameter,
    // the returned value keeps its decimals.
    imposition = p == 20 ? Currency::DepuisEntier(resultat.PartieEntiere()) : resultat;
  }
  RetourCalculTaxeNette.rPcImposition = imposition;
  return resultat;
}

// Computes the gross tax of each sector before its taxable percentage, employee by employee, since
// the brackets apply to one person's salaries and not to the sector's total.
TRetourTaxeBrute TCalculTaxeSalaires::CalculTaxeBrute(int32_t Annee, int32_t Periode, bool Booleen2502) {
  TRetourTaxeBrute g;
  FDonnees.TrouverAnnee(Annee);
  LireRythmeDeclaration();
  int32_t debut = 0, fin = 0;
  BornesPeriodes(Periode, RythmeDeclaration, debut, fin);
  // The annual form counts from January to the end of the period and uses the annual brackets:
  // month 5 of a quarterly dossier covers months 1 to 6. The member stays annual until
  // LireRythmeDeclaration runs again.
  if (Booleen2502) {
    debut = 1;
    RythmeDeclaration = rdAnnuelle;
  }
  TKELTable& p = FDonnees.TableTS_PARAM();
  const char* suffixe = RythmeDeclaration == rdAnnuelle ? "ANNUEL" : RythmeDeclaration == rdTrimestrielle ? "TRIM" : "MENS";
  const Currency t1 = Montant(p.FieldByName(Format("TS_PARAM_TRANCHE_1_%s", suffixe)));
  const Currency t2 = Montant(p.FieldByName(Format("TS_PARAM_TRANCHE_2_%s", suffixe)));
  const Currency t3 = Montant(p.FieldByName(Format("TS_PARAM_TRANCHE_3_%s", suffixe)));
  const double tauxNormal = Reel(p.FieldByName("TS_PARAM_TAUX_NORMAL")), taux1 = Reel(p.FieldByName("TS_PARAM_TAUX_1")),
               taux2 = Reel(p.FieldByName("TS_PARAM_TAUX_2")), taux3 = Reel(p.FieldByName("TS_PARAM_TAUX_3"));
  const Currency spec1 = Montant(p.FieldByName("TS_PARAM_TAUX_SPEC_1")), spec2 = Montant(p.FieldByName("TS_PARAM_TAUX_SPEC_2"));
  // The third raised bracket exists up to 2017 only; from 2018 the second one has no upper limit.
  const bool tranche3 = Annee <= 2017;

  // One line per employee and establishment-year, the period's salaries summed. The salaries are text
  // columns: they are summed here on their exact amounts.
  struct TLigne { Currency Taux; int32_t Secteur = -1; Currency Salaire; };
  // The key pairs the employee with the establishment-year, so someone paid in two establishments
  // starts the brackets afresh in each.
  std::map<std::pair<std::string, std::string>, TLigne> lignes;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION",
      Format("SELECT TSE_ETA_TAUX_SPECIF, TTE_SECTEUR, TS_TAXE_SALARIE.TSS_SAL_CODE, TTE_ANNEE, TTS_HIST_SAL_SALAIRE, TS_TAXE_SALARIE.TTE_CODE "
             " FROM (((TS_ETABLISSEMENT INNER JOIN TS_TAXE_ETABLISSEMENT  ON TS_ETABLISSEMENT.TSE_ETA_CODE = TS_TAXE_ETABLISSEMENT.TSE_ETA_CODE) "
             "INNER JOIN TS_TAXE_SALARIE  ON TS_TAXE_ETABLISSEMENT.TTE_CODE = TS_TAXE_SALARIE.TTE_CODE) INNER JOIN TS_SALARIE  ON "
             "TS_SALARIE.TSS_SAL_CODE = TS_TAXE_SALARIE.TSS_SAL_CODE)  WHERE (TTE_ANNEE = %d AND TTS_HIST_SAL_MOIS >= %d AND "
             "TTS_HIST_SAL_MOIS <= %d)",
             Annee, debut, fin));
  for (q->First(); !q->Eof(); q->Next()) {
    // The first row of a pair creates its line; the following ones add their salary to it, so the
    // brackets see the whole period at once.
    TLigne& l = lignes[{q->FieldByName("TSS_SAL_CODE").AsString(), q->FieldByName("TTE_CODE").AsString()}];
    l.Taux = Montant(q->FieldByName("TSE_ETA_TAUX_SPECIF"));
    l.Secteur = Entier(q->FieldByName("TTE_SECTEUR"), -1);
    l.Salaire += Montant(q->FieldByName("TTS_HIST_SAL_SALAIRE"));
  }

  // The stored sector number is the index here and in the result's arrays, so this order must
  // follow the sector constants.
  Currency* totaux[4] = {&g.rTaxeBruteSecteur1AvPcIDecl, &g.rTaxeBruteSecteur2AvPcIDecl, &g.rTaxeBruteSecteur3AvPcIDecl,
                         &g.rTaxeBruteSecteurCAvPcIDecl};
  for (const auto& [cle, l] : lignes) {
    // A line without a valid sector (-1) is left out; this test also keeps the index within the
    // arrays.
    if (l.Secteur < Sect1 || l.Secteur > SectPc) continue;
    const int x = l.Secteur;
    // The period's salary is rounded to a whole amount once, after the months are summed and
    // before the brackets are applied.
    const Currency s = Currency::DepuisEntier(KELFormater::Arrondi(l.Salaire));
    // An establishment with a special rate pays that flat rate on the whole salary, without
    // brackets. The base and tax go under whichever of the year's two special rates it equals; a
    // rate equal to neither adds nothing.
    if (l.Taux != Currency()) {
      const Currency t = Appliquer(l.Taux.EnDouble(), s);
      if (l.Taux == spec1) {
        *totaux[x] += t;
        g.rBaseTauxNormDOM1[x] += s;
        g.rTaxeTauxNormDOM1[x] += t;
      } else if (l.Taux == spec2) {
        *totaux[x] += t;
        g.rBaseTauxNormDOM2[x] += s;
        g.rTaxeTauxNormDOM2[x] += t;
      }
      continue;
    }
    const Currency zero;
    // Splits the salary between the thresholds. With t1 = 8000, t2 = 16000 and s = 20000, e is
    // 8000 and d is 4000; up to 2017, with t3 = 18000, d stops at 2000 and c takes the last 2000.
    const Currency e = s <= t1 ? zero : s <= t2 ? s - t1 : t2 - t1;
    Currency d, c;
    if (tranche3) {
      d = s <= t2 ? zero : s <= t3 ? s - t2 : t3 - t2;
      c = s > t3 ? s - t3 : zero;
    } else {
      d = s > t2 ? s - t2 : zero;
    }
    // The normal rate covers the whole salary and the bracket rates come on top. With rates of 4,
    // 5 and 10 % and s = 20000, e = 8000, d = 4000, the tax is 800 + 400 + 400 = 1600.
    Currency t = Appliquer(tauxNormal, s) + Appliquer(taux1, e) + Appliquer(taux2, d);
    if (tranche3) t += Appliquer(taux3, c);
    *totaux[x] += t;
    g.rBaseTauxNorm[x] += s;
    g.rBaseTauxNMaj1[x] += e;
    g.rBaseTauxNMaj2[x] += d;
    // The tax of each rate is recomputed from the accumulated base, hence the plain assignment.
    // Rounded once, it can differ in the last decimals from the line taxes added into the sector
    // total.
    g.rTaxeTauxNorm[x] = Appliquer(tauxNormal, g.rBaseTauxNorm[x]);
    g.rTaxeTauxNMaj1[x] = Appliquer(taux1, g.rBaseTauxNMaj1[x]);
    g.rTaxeTauxNMaj2[x] = Appliquer(taux2, g.rBaseTauxNMaj2[x]);
    if (tranche3) {
      g.rBaseTauxNMaj3[x] += c;
      g.rTaxeTauxNMaj3[x] = Appliquer(taux3, g.rBaseTauxNMaj3[x]);
    }
  }
  return g;
}

// Applies each sector's taxable percentage to its gross tax and leaves the results in the shared
// record. Mind the shifted numbers: rTaxeBruteApresPc1Decl is the common sector, Pc2 to Pc4 are
// sectors 1 to 3, whereas rPc1 to rPc3 match their sectors. The returned value is the tax before
// percentages.
TRetourTaxeBrute TCalculTaxeSalaires::CalculTaxeBruteApresPourcentage(int32_t Annee, int32_t Periode, bool Booleen2502) {
  TRetourCERFA2502& r = RetourCalculTaxeNette;
  r.rPcSecteurCommun = r.rPc1 = r.rPc2 = r.rPc3 = Currency();
  r.rTaxeBruteApresPc1Decl = r.rTaxeBruteApresPc2Decl = r.rTaxeBruteApresPc3Decl = r.rTaxeBruteApresPc4Decl = Currency();
  LireRythmeDeclaration();
  const TRetourTaxeBrute g = CalculTaxeBrute(Annee, Periode, Booleen2502);
  double avant = 0;
  // The call is made for rPcImposition, which the next line reads at once, before the call for
  // sector 1 replaces it.
  PourcentageImpositionSecteur(SectPc, Annee, avant);
  r.rTaxeBruteApresPc1Decl = Pourcentage(g.rTaxeBruteSecteurCAvPcIDecl, r.rPcImposition);
  r.rPc1 = PourcentageImpositionSecteur(Sect1, Annee, avant);
  r.rTaxeBruteApresPc2Decl = Pourcentage(g.rTaxeBruteSecteur1AvPcIDecl, r.rPc1);
  r.rPc2 = PourcentageImpositionSecteur(Sect2, Annee, avant);
  r.rTaxeBruteApresPc3Decl = Pourcentage(g.rTaxeBruteSecteur2AvPcIDecl, r.rPc2);
  r.rPc3 = PourcentageImpositionSecteur(Sect3, Annee, avant);
  r.rTaxeBruteApresPc4Decl = Pourcentage(g.rTaxeBruteSecteur3AvPcIDecl, r.rPc3);
  return g;
}

// Applies to the annual form only and reads the four taxes from the shared record, so
// CalculTaxeBruteApresPourcentage must have run first.
void TCalculTaxeSalaires::CalculFranchise(int32_t Annee, int32_t Periode, bool Booleen2502) {
  (void)Periode;
  Franchise = false;
  if (!Booleen2502) return;
  TRetourCERFA2502& r = RetourCalculTaxeNette;
  r.rFranchiseDecl = Currency();
  const Currency s = r.rTaxeBruteApresPc1Decl + r.rTaxeBruteApresPc2Decl + r.rTaxeBruteApresPc3Decl + r.rTaxeBruteApresPc4Decl;
  FDonnees.TrouverAnnee(Annee);
  // A tax equal to the threshold still qualifies, a percentage of exactly 10 does not. The whole
  // tax then becomes the franchise.
  if (s <= Montant(FDonnees.TableTS_PARAM().FieldByName("TS_PARAM_FRANCHISE")) && r.rPcImposition > Currency::DepuisEntier(10)) {
    Franchise = true;
    r.rFranchiseDecl = s;
  }
}

// Builds the declaration in the shared record, then returns it: gross tax after percentages,
// franchise, decote, then abatement. The order matters, as the decote depends on Franchise and the
// abatement on both.
TRetourCERFA2502 TCalculTaxeSalaires::CalculRetourCERFA2502(int32_t Annee, int32_t Mois, bool Booleen2502, TRythmeDeclaration Rythme) {
  TRetourCERFA2502& r = RetourCalculTaxeNette;
  Franchise = false;
  r.rDecote = r.rSeuilDecote = r.rAbattement = r.rSeuilAbattement = r.rAbattementImpute = r.rCumulAbattementImpute = r.rPcImposition = Currency();
  FDonnees.TrouverAnnee(Annee);
  double avant = 0;
  // Kept in a local because the next call clears rPcSecteurCommun; it is stored there at the end.
  const Currency pc = PourcentageImpositionSecteur(SectPc, Annee, avant);
  r.rRecordRetourTaxeBrute = CalculTaxeBruteApresPourcentage(Annee, Mois, Booleen2502);
  const Currency s = r.rTaxeBruteApresPc1Decl + r.rTaxeBruteApresPc2Decl + r.rTaxeBruteApresPc3Decl + r.rTaxeBruteApresPc4Decl;
  CalculFranchise(Annee, Mois, Booleen2502);

  TKELTable& dossier = FDonnees.TableDOSSIER();
  if (!dossier.FindKey({Variant(CodeCabinetEnCours()), Variant(CodeDossierEnCours())}))
    throw EGestion(Format("Impossible de trouver le dossier %s du cabinet %s dans la table Dossier !", CodeDossierEnCours(), CodeCabinetEnCours()));

  // The dossier settings and the year's parameters, read after the steps above (which re-read them).
  FDonnees.TrouverAnnee(Annee);
  TKELTable& p = FDonnees.TableTS_PARAM();
  TKELTable& d = FDonnees.TableTS_PARAM_D();
  d.First();
  // A missing settings row or an empty column counts as "no".
  auto reglage = [&d](const char* Colonne) { return !d.Eof() && !d.FieldByName(Colonne).IsNull() && ts::BooleenTexte(d.FieldByName(Colonne).AsString()); };
  auto parametre = [&p](const char* Colonne) { return Montant(p.FieldByName(Colonne)); };

  Currency decote;
  if ((reglage("TS_PARAM_IMPUTATION_DECOTE") || Booleen2502) && !Franchise) {
    const char* bas = nullptr;
    const char* haut = nullptr;
    // The limits follow the Rythme argument and not the RythmeDeclaration member, which
    // CalculTaxeBrute may have turned to annual.
    if (Rythme == rdMensuelle) {
      bas = "TS_PARAM_DECOTE_BAS_MENS", haut = "TS_PARAM_DECOTE_HAUT_MENS";
    } else if (Rythme == rdTrimestrielle) {
      bas = "TS_PARAM_DECOTE_BAS_TRIM", haut = "TS_PARAM_DECOTE_HAUT_TRIM";
    } else if (Booleen2502 || Rythme == rdAnnuelle) {
      bas = "TS_PARAM_DECOTE_BAS_ANNUEL", haut = "TS_PARAM_DECOTE_HAUT_ANNUEL";
    }
    if (bas) {
      const Currency b = parametre(bas), h = parametre(haut);
      // The lower limit is excluded, the upper one included. The decote is three quarters of the
      // distance to the upper limit: with limits 1200 and 2000 and a tax of 1600, (2000 - 1600) *
      // 3 / 4 = 300. Working on the raw integers leaves a single rounding, at the division.
      if (b < s && s <= h) {
        decote = Currency::DepuisBrut((h - s).Brut() * 3).DiviserArrondi(4);
        r.rSeuilDecote = h;
      }
    }
  }

  const TRetourFonctionGrilleTaxeDossier totaux = MiseAJourGrilleTaxeDossier(Annee, Mois);
  if (reglage("TS_PARAM_SOUMIS_ABATTEMENT")) {
    const Currency seuil = parametre("TS_PARAM_ABATTEMENT");
    Currency precedent;
    {
      // Takes the abatement stored with the latest month recorded for the year, whatever the month
      // being computed; zero when nothing is recorded.
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
          "DB_D_REVISION", Format(" SELECT TTD_ABATTEMENT FROM TS_TAXE_DOSSIER WHERE TTD_MOIS =  (SELECT MAX(TTD_MOIS) AS MAXMOIS FROM "
                                  "TS_TAXE_DOSSIER  WHERE TTD_HIST_DOS_ANNEE = %d) AND TTD_HIST_DOS_ANNEE = %d",
                                  Annee, Annee));
      if (!q->Eof() && !q->FieldByName("TTD_ABATTEMENT").IsNull()) precedent = Currency::DepuisDouble(q->FieldByName("TTD_ABATTEMENT").AsFloat());
    }
    Currency a = precedent;
    if (reglage("TS_PARAM_IMPUTATION_ABAT") && !Booleen2502) {
      // The period's share of the yearly abatement, limited to the tax itself. For 24000 a month
      // gets 2000: a tax of 1500 uses 1500, a tax of 2500 uses 2000, and a adds that to the
      // abatement already recorded.
      const Currency quote = Rythme == rdMensuelle ? seuil.DiviserArrondi(12) : Rythme == rdTrimestrielle ? seuil.DiviserArrondi(4) : Currency();
      if (quote >= s) {
        r.rAbattementImpute = s;
        a = s + precedent;
      } else {
        r.rAbattementImpute = quote;
        a = quote + precedent;
      }
    } else {
      r.rSeuilAbattement = seuil;
      // Without proration the tax of the recorded months counts too: once the running total, less
      // the decote, reaches the threshold, the full abatement is taken.
      const Currency x = s + totaux.TotalTaxeBruteL13 - decote;
      a = x >= seuil ? seuil : Booleen2502 ? s : s + precedent;
    }
    r.rSeuilAbattement = seuil;
    // Once the recorded abatement has reached the threshold it stays there; before that, the
    // franchise and the decote are taken off.
    r.rAbattement = precedent < seuil ? a - r.rFranchiseDecl - decote : seuil;
  }
  r.rTaxeBruteL13Decl = s;
  r.rDecote = decote;
  r.rPcSecteurCommun = pc;
  return r;
}

// Turns the declaration into the net tax due. CalculRetourCERFA2502 must run first, since it sets
// the Franchise flag and the amounts tested below; the order of the tests decides which rule wins.
TRetourTaxeNetteDue TCalculTaxeSalaires::CalculTaxeNetteDueDeclaree(int32_t Annee, int32_t Periode, TRythmeDeclaration Rythme,
                                                                    bool Booleen2502, bool BooleenDetail) {
  (void)BooleenDetail;
  TRetourTaxeNetteDue& n = RetourCalculTaxeNetteDueDeclaree;
  n = TRetourTaxeNetteDue();
  n.rRecordRetourcERFA2502 = CalculRetourCERFA2502(Annee, Periode, Booleen2502, Rythme);
  const TRetourCERFA2502& c = n.rRecordRetourcERFA2502;
  const TRetourFonctionGrilleTaxeDossier t = MiseAJourGrilleTaxeDossier(Annee, Periode);
  n.rAnnee = Annee;
  n.rMois = Periode;
  TKELTable& d = FDonnees.TableTS_PARAM_D();
  d.First();
  const bool prorata = !d.Eof() && !d.FieldByName("TS_PARAM_IMPUTATION_ABAT").IsNull() &&
                       ts::BooleenTexte(d.FieldByName("TS_PARAM_IMPUTATION_ABAT").AsString());
  const Currency l = c.rTaxeBruteL13Decl, dec = c.rDecote, a = c.rAbattement, zero;
  Currency net;
  if (Franchise) {
    net = zero;
  } else if (a <= zero) {
    net = l - dec;
  } else if (prorata) {
    // With proration, a periodic declaration deducts only the share imputed to this period,
    // whereas the annual form deducts the whole abatement and the decote.
    net = Booleen2502 ? l - a - dec : l - c.rAbattementImpute;
  } else if (a < c.rSeuilAbattement - dec) {
    // The abatement is not used up yet, so nothing is due.
    net = zero;
  } else if (Booleen2502) {
    net = l - a - dec;
  } else {
    // Tells whether the abatement runs out in this period. With an abatement of 24000, 22500 of
    // gross tax recorded, no net tax and no decote, a tax of 3000 leaves 3000 + 22500 - 24000 =
    // 1500 due. Next period 25500 is no longer below 24000 + 1500, so the full 3000 is due.
    const int64_t x = KELFormater::Arrondi(t.TotalTaxeBruteL13), y = KELFormater::Arrondi(a + t.TotalTaxeNetteDueDecl);
    net = x < y ? l + t.TotalTaxeBruteL13 - a - dec : l - dec;
  }
  n.rTaxeNetteDueDeclaree = net;
  return n;
}

// Writes nothing despite its name: it sums the recorded declarations. The Decl suffix does not
// tell the range: TotalTaxeNetteDueDecl, TotalDecote and TotalFranchise cover the whole year, the
// other three stop at Mois, that month included.
TRetourFonctionGrilleTaxeDossier TCalculTaxeSalaires::MiseAJourGrilleTaxeDossier(int32_t Annee, int32_t Mois) {
  TRetourFonctionGrilleTaxeDossier t;
  // The leading space separates this clause from the column alias it is appended to.
  const std::string annee = Format(" FROM TS_TAXE_DOSSIER WHERE TTD_HIST_DOS_ANNEE = %d", Annee);
  const std::string mois = annee + Format(" AND TTD_MOIS <= %d", Mois);
  t.TotalTaxeNetteDueDecl = SommeFloat("SELECT SUM(TTD_TAXE_NETTE_DUE) AS TAXE_NETTE_DUE_DECL" + annee, "TAXE_NETTE_DUE_DECL");
  t.TotalTaxeBruteL13 = SommeFloat("SELECT SUM(TTD_TAXE_BRUTE_L13) AS TAXE_BRUTE_L13" + mois, "TAXE_BRUTE_L13");
  t.TotalDecote = SommeFloat("SELECT SUM(TTD_DECOTE) AS DECOTE" + annee, "DECOTE");
  t.TotalDecoteDecl = SommeFloat("SELECT SUM(TTD_DECOTE) AS DECOTE_DECL" + mois, "DECOTE_DECL");
  t.TotalFranchise = SommeFloat("SELECT SUM(TTD_FRANCHISE) AS FRANCHISE" + annee, "FRANCHISE");
  t.TotalFranchiseDecl = SommeFloat("SELECT SUM(TTD_FRANCHISE) AS FRANCHISE_DECL" + mois, "FRANCHISE_DECL");
  return t;
}

}  // namespace kel
