// The corporate-tax instalments, scales and rates (see AcomptesIS.h).
#include "yearend/corporatetax/AcomptesIS.h"

#include <array>
#include <cmath>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "yearend/corporatetax/MontantsIS.h"

namespace kel {

namespace {

// Computes corporate-tax instalment dates and totals, picks the tax scale for a date, splits a
// profit between the rates of that scale, and compares or aligns the dossier's rates with the
// shared ones. DateAcompte links these parts: the first instalment of the next exercise both ends
// the instalment total and decides when the scale moves on. Rates come from CALCUL_IMPOT through
// TCalculImpot, instalment figures from IS_BDX through LireValeurTableIS. In both, a missing row
// or a null reads as 0, while text that is no number throws.
const char* const kRevision = "DB_D_REVISION";
const char* const kCommun = "DB_C_REVISION";

// Due date of an instalment as a date (0 outside 1 .. 8).
TDateTime DateAcompte(int32_t Numero, int32_t Decalage, TDateTime Debut) {
  if (Numero < 1 || Numero > 8) return 0;
  if (Debut == 0) Debut = DebutExercice();
  const TDateTime d = std::floor(Debut);
  int32_t y = KELDateHeure::Annee(d);
  // The months of instalments 1 to 4 and the years they move on by, for the window the start falls in.
  struct TFenetre {
    std::array<int, 4> Mois, Plus;
  };
  // A start on 01/07/2023 falls in window c: instalments 1 to 4 are due on 15/09/2023, 15/12/2023,
  // 15/03/2024 and 15/06/2024, the last two moved on by Plus. Window e takes what the tests below
  // leave, 21 August to 20 November.
  static const TFenetre a{{3, 6, 9, 12}, {0, 0, 0, 0}}, b{{6, 9, 12, 3}, {0, 0, 0, 1}}, c{{9, 12, 3, 6}, {0, 0, 1, 1}},
      e{{12, 3, 6, 9}, {0, 1, 1, 1}};
  const TFenetre* f = &a;
  if (d <= EncodeDate(y, 2, 20)) {
    f = &a;
  } else if (d >= EncodeDate(y, 11, 21)) {
    f = &a;
    // The March instalment of a start this late falls in the next year: 01/12/2023 gives
    // 15/03/2024.
    ++y;
  } else if (d <= EncodeDate(y, 5, 20)) {
    f = &b;
  } else if (d <= EncodeDate(y, 8, 20)) {
    f = &c;
  } else {
    f = &e;
  }
  const size_t i = static_cast<size_t>((Numero - 1) % 4);
  // Instalments 5 to 8 repeat the months of 1 to 4 one year later, and Decalage moves only the
  // first four.
  const int32_t annee = (Numero <= 4 ? y + Decalage : y + 1) + f->Plus[i];
  return EncodeDate(annee, f->Mois[i], 15);
}

// A number read from a text or numeric column: either decimal separator; empty: 0.
bool Nombre(const std::string& Texte, double& Valeur) {
  const std::string t = Trim(Texte);
  if (t.empty()) {
    Valeur = 0;
    return true;
  }
  return LireReelIS(t, Valeur);
}

double NombreChamp(const TField& F) {
  if (F.IsNull()) return 0;
  double v = 0;
  if (!Nombre(F.AsString(), v)) throw EGestion(Format("Valeur non numérique (%s) : %s", F.FieldName(), F.AsString()));
  return v;
}

bool BooleenChamp(const TField& F) {
  if (F.IsNull()) return false;
  const std::string t = UpperCase(Trim(F.AsString()));
  return t == "TRUE" || t == "VRAI" || t == "-1" || t == "1" || t == "O" || t == "OUI";
}

// The first row of CALCUL_IMPOT of a base (no row: every value reads as 0 or false).
class TCalculImpot {
public:
  explicit TCalculImpot(const char* Alias) : Q(KELBdd::CreerRequete(Alias, "SELECT * FROM CALCUL_IMPOT", false)) {
    Q->Open();
  }
  double Taux(const char* Champ) const { return Q->Eof() ? 0 : NombreChamp(Q->FieldByName(Champ)); }
  bool Option(const char* Champ) const { return !Q->Eof() && BooleenChamp(Q->FieldByName(Champ)); }
  bool Vide() const { return Q->Eof(); }

private:
  std::unique_ptr<TKELQuery> Q;
};

Currency Euros(double V) { return Currency::DepuisEntier(KELFormater::Arrondi(V)); }

}  // namespace

std::string DateAcompteIS(int32_t Numero, int32_t Decalage, TDateTime DebutExercice) {
  const TDateTime d = DateAcompte(Numero, Decalage, DebutExercice);
  if (d == 0) return "--/--/----";
  int a = 0, m = 0, j = 0;
  DecodeDate(d, a, m, j);
  return Format("%02d/%02d/%04d", j, m, a);
}

double LireValeurTableIS(const std::string& Cle, const std::string& Champ) {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(kRevision, Format("SELECT %s FROM IS_BDX WHERE IB_CODE = :CLE", Champ), false);
  q->ParamByName("CLE").SetAsString(Cle);
  q->Open();
  if (q->Eof() || q->FieldByName(Champ).IsNull()) return 0;
  double v = 0;
  if (!Nombre(q->FieldByName(Champ).AsString(), v))
    throw EGestion(Format("Valeur non numérique pour la clé %s : %s", Cle, q->FieldByName(Champ).AsString()));
  return v;
}

bool ValeursTableISIdentiques(const std::string& Cle1, const std::string& Cle2) {
  return Currency::DepuisDouble(LireValeurTableIS(Cle1)) == Currency::DepuisDouble(LireValeurTableIS(Cle2));
}

Currency MontantBaseTaux(const std::string& CleBase, const std::string& CleTaux, const std::string& Champ) {
  const Currency base = Currency::DepuisDouble(LireValeurTableIS(CleBase, Champ));
  return KELFormater::ArrondiMonnetaire(base.EnDouble() * LireValeurTableIS(CleTaux, Champ) / 100);
}

double TotalAcomptesExercice() {
  // The limit itself is excluded. An exercise from 01/01/2023 to 30/06/2024 is followed by one
  // starting on 01/07/2024, first due on 15/09/2024, so instalments 1 to 6 count (the sixth on
  // 15/06/2024) and the seventh, due on the limit, does not.
  const TDateTime limite = DateAcompte(1, 0, DebutExerciceNPlus(1));
  double total = 0;
  for (int32_t n = 1; n <= 8 && DateAcompte(n, 0, 0) < limite; ++n) {
    const auto v = [n](const char* Cle) { return LireValeurTableIS(Format(Cle, n)); };
    const double paye = v("AIS_PAYER_%d");
    Currency calcule;
    for (int k = 1; k <= 4; ++k)
      calcule += MontantBaseTaux(Format("AIS_BASE_%d_%d", k, n), Format("AIS_TAUX_%d_%d", k, n));
    calcule = KELFormater::ArrondiMonnetaire(calcule);
    const double du = v("AIS_REGUL_%d") + calcule.EnDouble() - v("AIS_IFA_2005_%d") - v("AIS_REPORT_%d") -
                      v("AIS_CORSE_%d") - v("AIS_RECHERCHE_%d") - v("AIS_EXCE_IMP_ACPT_N1_%d");
    // A payment counts only when it is non-zero and within the amount due: for 1000 due, 800 paid
    // counts 800, but 0 or 1200 counts 1000.
    const double compte = (paye != 0 && du >= paye) ? paye : du;
    // Rounded at each step, not once at the end: 100.4 twice gives 100 then 200, where a single
    // rounding would give 201.
    total = static_cast<double>(KELFormater::Arrondi(total + compte));
  }
  return total;
}

TBaremeCalculIS BaremeCalculISAnnee(int32_t Annee) {
  if (Annee <= 2016) return TBaremeCalculIS::tbc2016;
  if (Annee >= 2022) return TBaremeCalculIS::tbcAPartir2022;
  // The cast needs the enumerators in year order from tbc2016 = 0: 2019 gives 3, tbc2019.
  return static_cast<TBaremeCalculIS>(Annee - 2016);
}

TBaremeCalculIS BaremeCalculISDate(TDateTime Date) {
  const TDateTime suivant = DebutExerciceNPlus(1);
  const TDateTime limite = DateAcompte(1, 0, suivant);
  // For a calendar 2021 exercise the limit is 15/03/2022: 14/03/2022 still gives the 2021 scale,
  // 15/03/2022 the 2022 one. The year is that of the exercise's start, not its end.
  return BaremeCalculISAnnee(KELDateHeure::Annee(limite > std::floor(Date) ? DebutExercice() : suivant));
}

TBaremeCalculIS BaremeCalculISDossier() { return BaremeCalculISDate(DateRevision()); }

TRepartitionIS RepartirBeneficeTaux(TBaremeCalculIS Bareme, TDateTime DateFin, Currency Base10, Currency BaseTauxReduit,
                                    Currency Resultat) {
  TRepartitionIS r;
  const TCalculImpot dossier(kRevision);
  // The dossier's own rates fit only its own scale, since CALC_TAUX3 and CALC_TAUX4 hold different
  // rates from one scale to another; any other scale takes the shared columns. The options are
  // read from the dossier in both cases.
  const bool duDossier = Bareme == BaremeCalculISDossier();
  std::unique_ptr<TCalculImpot> commun;
  if (!duDossier) commun = std::make_unique<TCalculImpot>(kCommun);
  const auto taux = [&](const char* ChampDossier, const char* ChampCommun) {
    return duDossier ? dossier.Taux(ChampDossier) : commun->Taux(ChampCommun);
  };
  const Currency u = Resultat - BaseTauxReduit;
  const Currency positif = u < Currency() ? Currency() : u;
  // Splits at the threshold: with 500000, a Resultat of 600000 and 38120 at the reduced rate,
  // 461880 goes to BaseTauxNormalReduit and 100000 to BaseTauxPlein. The threshold is prorated
  // only when DateFin is given.
  const auto seuil = [&](int32_t T) {
    Currency s = Currency::DepuisEntier(T);
    if (DateFin != 0) s = PlafondProrataExercice(DateFin, DebutExercice(), s);
    if (Resultat > s) {
      if (s - BaseTauxReduit < Currency()) return;
      r.BaseTauxNormalReduit = s - BaseTauxReduit;
      r.BaseTauxPlein = Resultat - s;
    } else {
      r.BaseTauxNormalReduit = positif;
      r.BaseTauxPlein = Currency();
    }
  };
  switch (Bareme) {
    case TBaremeCalculIS::tbc2016:
      r.TauxPlein = taux("CALC_TAUX3", "CALC_TX_NORMAL");
      r.BaseTauxPlein = u;
      break;
    case TBaremeCalculIS::tbc2017:
      r.TauxNormalReduit = taux("CALC_TAUX4", "CALC_TX_NORMAL_2020");
      r.TauxPlein = taux("CALC_TAUX3", "CALC_TX_NORMAL");
      if (dossier.Option("CALC_DROIT_TAUX_28_2017"))
        seuil(75000);
      else
        r.BaseTauxPlein = u;
      break;
    case TBaremeCalculIS::tbc2018:
      r.TauxNormalReduit = taux("CALC_TAUX4", "CALC_TX_NORMAL_2020");
      r.TauxPlein = taux("CALC_TAUX3", "CALC_TX_NORMAL");
      seuil(500000);
      break;
    case TBaremeCalculIS::tbc2019:
      r.TauxNormalReduit = taux("CALC_TAUX4", "CALC_TX_NORMAL_2020");
      r.TauxPlein = taux("CALC_TAUX3", "CALC_TX_NORMAL_2019");
      seuil(500000);
      break;
    case TBaremeCalculIS::tbc2020:
      r.TauxNormalReduit = taux("CALC_TAUX4", "CALC_TX_NORMAL_2020");
      if (dossier.Option("CALC_TX31_2020_CA250M")) {
        r.TauxPlein = taux("CALC_TAUX3", "CALC_TX_NORMAL_2019");
        seuil(500000);
      } else {
        r.BaseTauxNormalReduit = positif;
      }
      break;
    case TBaremeCalculIS::tbc2021:
      r.TauxNormalReduit = taux("CALC_TAUX4", "CALC_TX_NORMAL_2021");
      if (dossier.Option("CALC_2021_CA250M")) {
        r.TauxPlein = taux("CALC_TAUX3", "CALC_TAUX_AMP_2021");
        r.BaseTauxPlein = positif;
      } else {
        r.BaseTauxNormalReduit = positif;
      }
      break;
    case TBaremeCalculIS::tbcAPartir2022: {
      r.TauxNormalReduit = taux("CALC_TAUX4", "CALC_TX_NORMAL_2022");
      // Only this scale uses Base10: a Resultat of 100000 less 42500 at the reduced rate and 20000
      // in Base10 leaves 37500.
      const Currency b = u - Base10;
      r.BaseTauxNormalReduit = b < Currency() ? Currency() : b;
      break;
    }
  }
  return r;
}

int32_t PlafondTauxReduit(bool Anticipe, TDateTime DateFin) {
  const TDateTime bascule = EncodeDate(2022, 12, 31);
  if (std::floor(DateFin) >= bascule) return 42500;
  // Anticipe leaves the revision date out: with DateFin 30/06/2022 and a revision on 31/12/2022
  // the ceiling is 38120 if it is true, 42500 otherwise.
  if (!Anticipe && std::floor(DateRevision()) >= bascule) return 42500;
  return 38120;
}

Currency PlafondProrataExercice(TDateTime Fin, TDateTime Debut, Currency Montant) {
  // Months of 30 days: a 31st (or a February's last day) counts as the 30th.
  int32_t n = KELDateHeure::TaillePeriode(std::floor(Debut), std::floor(Fin));
  // Has to come before the month-end correction: 365 days less one for a 31st would make 364/360
  // of the amount, 505556 for 500000.
  if (n == 365 || n == 366) return Montant;
  int a = 0, m = 0, j = 0;
  DecodeDate(Fin, a, m, j);
  int a2 = 0, m2 = 0, j2 = 0;
  DecodeDate(std::floor(Fin) + 1, a2, m2, j2);
  // A next day that is a 1st means Fin ends its month: a 31st takes one day off, 28 February adds
  // two.
  if (j2 == 1) n -= j - 30;
  return Euros(n / 30.0 * Montant.EnDouble() / 12);
}

void AjouterEcartTaux(const std::string& Nom, Currency TauxDossier, Currency TauxCommun, std::string& Message) {
  const Currency d = KELFormater::ArrondiMonnetaire(TauxDossier), c = KELFormater::ArrondiMonnetaire(TauxCommun);
  if (d == c) return;
  // An empty Message marks the first difference, so the caller must clear it before a series of
  // calls.
  if (Message.empty()) Message = "Les taux indiqués sur ce dossier sont différents du paramètrage commun : \n";
  Message += "Taux " + Nom + " : " + CurrToStr(d) + "% (paramètrage commun : " + CurrToStr(c) + "%)\n";
}

namespace {

// The rates compared for the dossier's scale: name, dossier column, firm column.
struct TTauxCompare {
  const char *Nom, *Dossier, *Commun;
};

// The pairs follow the columns RepartirBeneficeTaux reads for each scale, so the two must change
// together. A dossier column appears at most once per scale, which MettreAJourTauxIS needs for its
// SET list.
std::vector<TTauxCompare> TauxCompares() {
  std::vector<TTauxCompare> t = {{"contribution", "CALC_TAUX", "CALC_TX_CONTRIB"}, {"réduit", "CALC_TAUX2", "CALC_TX_REDUIT"}};
  const TBaremeCalculIS b = BaremeCalculISDossier();
  using B = TBaremeCalculIS;
  if (b <= B::tbc2018) t.push_back({"normal 33 1/3", "CALC_TAUX3", "CALC_TX_NORMAL"});
  if (b == B::tbc2019 || b == B::tbc2020) t.push_back({"normal 31", "CALC_TAUX3", "CALC_TX_NORMAL_2019"});
  if (b >= B::tbc2017 && b <= B::tbc2020) t.push_back({"normal 28", "CALC_TAUX4", "CALC_TX_NORMAL_2020"});
  if (b == B::tbc2021) {
    t.push_back({"normal 27,5", "CALC_TAUX3", "CALC_TAUX_AMP_2021"});
    t.push_back({"normal 26,5", "CALC_TAUX4", "CALC_TX_NORMAL_2021"});
  }
  if (b == B::tbcAPartir2022) t.push_back({"normal 25", "CALC_TAUX4", "CALC_TX_NORMAL_2022"});
  return t;
}

}  // namespace

bool ControlerTauxIS(std::string& Message) {
  Message.clear();
  const TCalculImpot dossier(kRevision), commun(kCommun);
  for (const TTauxCompare& t : TauxCompares())
    AjouterEcartTaux(t.Nom, Currency::DepuisDouble(dossier.Taux(t.Dossier)), Currency::DepuisDouble(commun.Taux(t.Commun)),
                     Message);
  return !Message.empty();
}

void MettreAJourTauxIS() {
  std::string valeurs;
  {
    // The enclosing block releases the shared query before the dossier is written.
    const TCalculImpot commun(kCommun);
    for (const TTauxCompare& t : TauxCompares())
      valeurs += (valeurs.empty() ? "" : ", ") + std::string(t.Dossier) + " = " +
                 KELValSQLJet::Instance().Reel(commun.Taux(t.Commun));
  }
  // UPDATE changes nothing in an empty table, so a row is created first; its null CALC_TAUX is
  // then filled, as that column is in the list for every scale.
  if (TCalculImpot(kRevision).Vide()) KELBdd::ExecuterSQL(kRevision, "INSERT INTO CALCUL_IMPOT (CALC_TAUX) VALUES (NULL)");
  KELBdd::ExecuterSQL(kRevision, "UPDATE CALCUL_IMPOT SET " + valeurs);
}

int32_t AnneeLiasse(const std::string& JourMois, TDateTime Aujourdhui) {
  const int32_t a = KELDateHeure::Annee(Aujourdhui);
  TDateTime seuil = 0;
  // JourMois has to end with its separator: 01/05/ gives 2023 on 30/04/2024 and 2024 on
  // 01/05/2024.
  if (!TryStrToDate(JourMois + std::to_string(a), seuil)) throw EGestion(Format("Date invalide : %s", JourMois));
  return std::floor(Aujourdhui) >= seuil ? a : a - 1;
}

}  // namespace kel
