// The dossier's loans: the schedule line and the records the loan windows, prints and generator share, the lists
// that hold them, and TEmprunt, the in-memory loan that answers the financial questions (constant payment,
// implicit rate, duration, nominal, what remains due, what fell due in a period, the maturity split, the accrued
// interest and the prepaid part of a payment made in advance). Nothing here writes to the database.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dossier/TableMemBalArc.h"
#include "foundation/KELTypes.h"
#include "ui/TAttente.h"
#include "yearend/framework/UtilsORI.h"

namespace kel {

class TKELTable;

enum TModeCalcul : uint8_t { tmVersementConstant, tmAmortisementConstant, tmSaisieLibre };
enum TOptionRemboursement : uint8_t { torAmortissement, torEcheance, torDuree };
enum TOptionSuspension : uint8_t { tosSuspensEcheance, tsSuspensAmort };
enum TPositionCouru : uint8_t { tpcDebut, tpcFin };
enum TTypeEvenementDeblocage : uint8_t { taDeblocage, taRemboursement };
enum TElement : uint8_t {
  teEcheance, teInterets, teAssurance, teCommission, teCapitalRemb, teDeblocage, teRemboursement
};
enum TQualitePreteur : uint8_t { tqpEtablissementCredit, tqpEtablissementAutre };
enum TTypeEnregAmortissement : uint8_t { teaAmortissement, teaDeblocage, teaRemboursement };

// One schedule line. Only the payment, interest, insurance and commission (with their rates and flags), the date
// and the type are stored; the capital, drawdown, early repayment, balance and fees are recomputed on loading.
struct TLigneAmort {
  int32_t Am_Code = 0;
  int32_t Am_Numero = 0;
  TDateTime Am_Date = 0;
  Currency Am_Mt_Echeance, Am_Mt_Int, Am_Mt_Assur, Am_Mt_Com;
  Currency Am_Mt_Capital_Remb;
  Currency DeblocMultiple;
  Currency RembAnticipe;
  Currency ResteDu;
  Currency FraisDossier;
  double Am_Tx_Int = 0, Am_Tx_Assur = 0, Am_Tx_Com = 0;
  bool Am_Mt_Echeance_Mod = false, Am_Tx_Int_Mod = false, Am_Mt_Int_Mod = false, Am_Tx_Assur_Mod = false,
       Am_Mt_Assur_Mod = false, Am_Tx_Com_Mod = false, Am_Mt_Com_Mod = false, Am_Mt_Capital_Remb_Mod = false,
       Am_Date_Mod = false;
  TTypeEnregAmortissement Am_Type = teaAmortissement;
  int32_t Millesime = 0;
};

// A drawdown or an early repayment (Option matters for repayments only).
struct TDeblocage {
  int32_t Code = 0;
  TDateTime Date = 0;
  Currency Montant;
  TOptionRemboursement Option = torAmortissement;
  bool operator==(const TDeblocage&) const = default;
};

struct TSuspension {
  int32_t Code = 0, Annee = 0, Mois = 0, Nb_Echeances = 0;
  bool Assurance = false, Commission = false;
  TOptionSuspension Option = tosSuspensEcheance;
  bool operator==(const TSuspension&) const = default;
};

// The amounts of the payment an accrual is taken from, their prorated parts and the prorata.
struct TCouruNonEchu {
  Currency Interets, Assurance, Commission;
  Currency InteretNonEchu, AssuranceNonEchu, CommissionNonEchu;
  TProrata Prorata;
};

// The schedule; a line's number is its position.
class TListeAmort {
public:
  void Ajouter(const TLigneAmort& Valeur) { FLignes.push_back(Valeur); }
  // Replaces the line at the position of Valeur.Am_Numero; EGestion when there is no such position.
  void Modifier(const TLigneAmort& Valeur);
  // A copy of the line, an empty line out of range.
  TLigneAmort Lire(int32_t Index) const;
  void ToutSupprimer() { FLignes.clear(); }
  static TLigneAmort ViderEnreg() { return TLigneAmort{}; }
  int32_t Count() const { return static_cast<int32_t>(FLignes.size()); }
  // Direct access for the schedule builder; Index in range.
  TLigneAmort& operator[](int32_t Index) { return FLignes.at(static_cast<size_t>(Index)); }
  const TLigneAmort& operator[](int32_t Index) const { return FLignes.at(static_cast<size_t>(Index)); }

private:
  std::vector<TLigneAmort> FLignes;
};

// The drawdowns or the early repayments; the suspensions. Lire out of range raises EGestion.
template <typename T>
class TListeEnreg {
public:
  void Ajouter(const T& Valeur) { FElements.push_back(Valeur); }
  T Lire(int32_t Index) const;
  void ToutSupprimer() { FElements.clear(); }
  int32_t Count() const { return static_cast<int32_t>(FElements.size()); }
  bool Egale(const TListeEnreg& ListeAComparer) const { return FElements == ListeAComparer.FElements; }

private:
  std::vector<T> FElements;
};
using TListeDeblocage = TListeEnreg<TDeblocage>;
using TListeSuspension = TListeEnreg<TSuspension>;

enum TChampAmortissement : uint8_t {
  tcaAm_Code, tcaAm_Numero, tcaAm_Date, tcaAm_Date_Mod, tcaAm_Mt_Echeance, tcaAm_Mt_Echeance_mod, tcaAm_Tx_Int,
  tcaAm_Tx_Int_Mod, tcaAm_Mt_Int, tcaAm_Mt_Int_Mod, tcaAm_Tx_Assur, tcaAm_Tx_Assur_Mod, tcaAm_Mt_Assur,
  tcaAm_Mt_Assur_Mod, tcaEmp_Numero, tcaAm_Type, tcaAm_Tx_Com, tcaAm_Tx_Com_Mod, tcaAm_Mt_Com, tcaAm_Mt_Com_Mod
};

class TEmprunt;

// Runs Attente, "Enregistrement en cours...", over the Nombre lines of a schedule from Depuis on (the first when
// negative): Debut takes that first line, and the wait's maximum the number of steps after it.
void EnregistrerSousAttente(TAttente& Attente, int32_t& Debut, int32_t Depuis, int32_t Nombre);

// The schedule builder of a loan: it loads the loan's drawdowns, early repayments and suspensions, builds the
// schedule in the loan's mode, reloads a stored one with its derived columns (capital, drawn, repaid, balance,
// fees: never stored), changes one value of a line down the following ones, and saves the lines.
class TCalculEmprunt {
public:
  explicit TCalculEmprunt(TEmprunt& Parent);
  TListeAmort& Liste() { return ListeAmort; }
  const TListeAmort& Liste() const { return ListeAmort; }
  // The dossier's exercises, the current one ending on the revision date; made on first use.
  const TPositionDate& PositionDate() const;
  // Sets every line's millesime from its date.
  void CalculerMillesimes();
  // The number of the first ordinary payment line of the stored schedule (ChargerTout), else of the list.
  int32_t NumPremEcheanceAmort() const;

  void ChargerDeblocage();
  void ChargerRemboursement();
  void ChargerSuspension();
  // The stored schedule with its derived columns.
  void ChargerTout();
  // The first drawdown (repayment) of the loaded list on that date; an empty one when none.
  TDeblocage ChercherDeblocage(TDateTime DateRecherche) const;
  TDeblocage ChercherRemboursement(TDateTime DateRecherche) const;
  // Builds the schedule under AttenteCalculer (one step a period); with Enregistrer, replaces the stored one.
  // EGestion for a payment day outside 1 to 31 or no first payment date.
  void Calculer(bool Enregistrer);
  // Replaces the stored schedule of the loan by the lines in memory, all or nothing.
  void EnregistrerTout();
  // Writes the lines from DepuisLigne on under AttenteEnregistrer (one step a line): a line's row by its key
  // when there is one, else a new row numbered after the highest key.
  void Enregistrer(int32_t DepuisLigne);
  // Changes one value (an amount in currency units or a rate in percent) of line Ligne, carries it down the
  // following lines (the value itself only with MajCascade) and saves from Ligne on. Fields other than the
  // payment and the three rates and amounts change nothing.
  void ModifierValeurChamp(int32_t Ligne, TChampAmortissement Champ, double Valeur, bool MajCascade);
  // EGestion "Le champ "%s" n'est pas géré!" for a name that is not an AMORTISSEMENT column.
  static TChampAmortissement ChampToEnum(const std::string& Champ);
  // The capital repaid after NumEcheance constant payments of MtNominal over Duree at TauxPeriodique percent.
  static Currency CalculerCumulCapitalRembourse(Currency MtNominal, double TauxPeriodique, int32_t NumEcheance,
                                                int32_t Duree);
  // The next payment date after D on the loan's payment day; 0 when D or the first payment date is not set.
  TDateTime ProchaineEcheance(TDateTime D) const;

  TListeDeblocage ListeDeblocage, ListeRemboursement;
  TListeSuspension ListeSuspension;
  TDateTime MaxDateDeblocage = 0;
  TAttente AttenteCalculer{"AttenteCalculer"};
  TAttente AttenteEnregistrer{"AttenteEnregistrer"};

private:
  struct TEtatCalcul;
  void Construire();
  void EcrireLignes();
  Currency CapitalPlanInitial(int32_t K) const;
  void LigneVersementConstant(TEtatCalcul& Etat, TLigneAmort& L);
  void LigneAmortissementConstant(TEtatCalcul& Etat, TLigneAmort& L);
  void AjouterDeblocages(TEtatCalcul& Etat, TDateTime De, TDateTime A);
  void AjouterRemboursements(TEtatCalcul& Etat, TDateTime De, TDateTime A, TDateTime DateLigne);
  void AppliquerSuspensions();
  void RecalculerSoldes();
  Currency FraisLigne(int32_t Index) const;

  TEmprunt& Parent;
  TListeAmort ListeAmort;
  int32_t FNumPremEcheanceAmort = -1;
  int32_t NumDebEnregistrer = 0;
  mutable std::unique_ptr<TPositionDate> FPosition;
};

class TEmprunt {
public:
  // TableEmpruntDossier, when given, is an EMPRUNT table the caller positions; it is not owned.
  explicit TEmprunt(TKELTable* TableEmpruntDossier = nullptr);
  ~TEmprunt();
  TEmprunt(const TEmprunt&) = delete;
  TEmprunt& operator=(const TEmprunt&) = delete;

  // Reloads the fields from the table's current row, or from the dossier's EMPRUNT row of the number; with no
  // such row the fields keep their values.
  void Rafraichir();
  const std::string& NumeroEmprunt() const { return Emp_Numero; }
  void SetNumeroEmprunt(const std::string& Valeur);
  // Reloads this loan (row, drawdowns, repayments, suspensions) and compares it with the other's state.
  bool Egale(TEmprunt& EmpruntAComparer);

  // ---- On the dossier's tables ----
  Currency TotalDeblocageMultiple() const;
  Currency TotalRemboursementAnticipe() const;
  bool DeblocageMultiple() const;
  bool RemboursementAnticipe() const;
  bool SuspensionEcheance() const;
  // The loan has stored schedule rows; sets FAmortissementPrecedentExiste and FDateFinAmortPrecedent (the last
  // stored date, or the drawdown date plus the duration less one period).
  bool AmortissementExiste();

  // ---- Rates and amounts ----
  int32_t NbRemboursementAn() const;
  double CalculerTauxEquivalentInteret() const { return TauxEquivalent(Emp_Tx_Int); }
  double CalculerTauxEquivalentAssur() const { return TauxEquivalent(Emp_Tx_Assur); }
  double CalculerTauxEquivalentCom() const { return TauxEquivalent(Emp_Tx_Com); }
  double CalculerTauxPeriodiqueInteret() const { return TauxPeriodique(Emp_Tx_Int); }
  double CalculerTauxPeriodiqueAssur() const { return TauxPeriodique(Emp_Tx_Assur); }
  double CalculerTauxPeriodiqueCom() const { return TauxPeriodique(Emp_Tx_Com); }
  // The constant payment at the three rates together; for any values, Taux an annual fraction (0.05 for 5 %).
  Currency CalculerRemboursementEcheance() const;
  Currency CalculerRemboursementEcheance(Currency MtNominal, double Taux, int32_t Duree, int32_t NbRembAn) const;
  // The annual rate (a fraction) giving the payment Echeance; 0 when no rate up to 100 % reaches it.
  double CalculerTauxAnnuel() const;
  double CalculerTauxAnnuel(Currency MtNominal, Currency Echeance, int32_t Duree, int32_t NbRembAn) const;
  // The number of payments; 0 when it would reach 1200.
  int32_t CalculerDuree(Currency MtNominal, Currency Echeance, Currency Taux, int32_t NbRembAn) const;
  Currency CalculerMontantNominal(Currency Echeance, Currency Taux, int32_t Duree, int32_t NbRembAn) const;
  bool AssuranceFixe() const { return Emp_Mt_Assur_Fixe != Currency(); }
  bool CommissionFixe() const { return Emp_Mt_Com != Currency(); }

  // ---- On the loaded schedule ----
  TLigneAmort ChercherEcheance(int32_t NumEcheance) const;
  Currency RestantDu(int32_t NumEcheance) const { return ChercherEcheance(NumEcheance).ResteDu; }
  Currency ResteDuDebutPeriode(TDateTime Date) const;
  Currency ResteDuFinPeriode(TDateTime Date) const;
  Currency ResteDuDebutExercice() const;
  Currency ResteDuFinExercice() const;
  Currency SommeElementPeriode(TElement Element, TDateTime DateDebut, TDateTime DateFin) const;
  Currency InteretsEchuPeriode(TDateTime DebPeriode, TDateTime FinPeriode) const;
  Currency RembourseDansPeriode(TDateTime DebPeriode, TDateTime FinPeriode) const;
  Currency InteretsEchuExercice() const { return SommeElementMillesime(teInterets, 0); }
  Currency AssuranceEchuExercice() const { return SommeElementMillesime(teAssurance, 0); }
  Currency CommissionEchuExercice() const { return SommeElementMillesime(teCommission, 0); }
  Currency RembourseDansExercice() const;
  Currency SouscritsDansExercice() const;
  bool UnAnMaxiOrigine() const;
  TDateTime DateFinEmprunt() const;
  TDateTime DateFinAmortissement() const;
  int32_t NumPremEcheanceAmort() const { return TableauAmort->NumPremEcheanceAmort(); }
  // [0] what remains due at the end of the exercise, [1] the capital due within a year, [2] over one year and
  // up to five, [3] beyond five.
  void CalculerEtatEcheance(std::array<Currency, 4>& TabMontant) const;
  TCouruNonEchu CalculerCouruNonEchu(int32_t Millesime, TPositionCouru Position) const;
  TCouruNonEchu CalculerCouruNonEchuPeriode(TDateTime Debut, TDateTime Fin, TPositionCouru Position) const;
  TCouruNonEchu CalculerCCA() const;

  TCalculEmprunt& Tableau() { return *TableauAmort; }
  const TCalculEmprunt& Tableau() const { return *TableauAmort; }

  // The loan's fields, as the loan form and the schedule builder set them.
  int32_t Emp_Duree = 0, Emp_Jour_Ech = 0, Emp_Qual_Pret = 0;
  std::string Emp_Numero, Emp_Objet, Emp_Nom_Pret, Cpt_Code, Emp_Lib_Garantie, Emp_CCA, Emp_Int_Charge,
      Emp_Assur_Prime, Emp_Frais_Dossier, Emp_Com;
  char Emp_Monnaie = 'E';
  Currency Emp_Mt_Nominal, Emp_Mt_Debloc_Initial, Emp_Tx_Int, Emp_Tx_Assur, Emp_Mt_Assur_Fixe, Emp_Mt_Vers_Const,
      Emp_Mt_Garantie, Emp_Mt_Part_Soc, Emp_Mt_Frais, Emp_Tx_Com, Emp_Mt_Com;
  TDateTime Emp_Date_Debloc = 0, Emp_Date_Prem_Vers = 0;
  TModeCalcul Emp_Mode_Calc = tmVersementConstant;
  TPeriodicite Emp_Periodicite = tpMensuelle;
  bool Emp_Surete = false, Emp_Cocher = false, Emp_Frais_Prem_Echeance = false, Emp_Prorat_Int = false,
       Emp_Prorat_Assur = false, Emp_Echoir = false, Emp_Prorat_Com = false;
  bool FAmortissementPrecedentExiste = false;
  TDateTime FDateFinAmortPrecedent = 0;

  const std::string& Compte() const { return Cpt_Code; }
  void SetCompte(const std::string& Valeur) { Cpt_Code = Valeur; }
  bool TermeAEchoir() const { return Emp_Echoir; }
  TQualitePreteur QualitePreteur() const { return static_cast<TQualitePreteur>(Emp_Qual_Pret); }

private:
  double TauxEquivalent(Currency Taux) const;
  double TauxPeriodique(Currency Taux) const;
  // The line selections over the schedule; an empty line when none.
  TLigneAmort DerniereLigneAvant(TDateTime D, bool Inclus, bool OrdinairesSeules) const;
  TLigneAmort DerniereLigneMillesime(int32_t Millesime, bool OrdinairesSeules) const;
  TLigneAmort PremiereLigneMillesime(int32_t Millesime) const;
  Currency SommeElementMillesime(TElement Element, int32_t Millesime) const;
  TCouruNonEchu Couru(const TLigneAmort& P, const TLigneAmort& Q, TDateTime Reference, int32_t TypeProrata,
                      bool ChercherInteret) const;

  TKELTable* TableEmprunt;
  std::unique_ptr<TCalculEmprunt> TableauAmort;
};

}  // namespace kel
