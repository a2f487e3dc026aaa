// The dossier's leasing contracts (crédit-bail and location financière): the schedule line and the records the
// leasing windows, prints and generator share, the lists that hold them, the schedule builder, and TCreditBail,
// the in-memory contract that answers what one exercise asks of it: rents due, prepaid and payable at both ends
// of the exercise, rents of the earlier exercises, rents still to pay by maturity, residual value, commitment
// and implicit rate. Nothing here writes to the database but the schedule and the two asset numbers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dossier/TableMemBalArc.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELTypes.h"
#include "ui/TAttente.h"
#include "yearend/framework/UtilsORI.h"

namespace kel {

enum TTypeFinancement : uint8_t { tfCreditBail, tfLocationFinanciere };
enum TTypeCreditBail : uint8_t { tcbAucun, tcbMobilier, tcbImmobilier };
enum TTypeImmoCreditBail : uint8_t { tibcAucun, tibcTerrains, tibcConstructions, ticbMateriel, ticbAutre };
enum TTypeLigneEcheance : uint8_t { tleEcheance };

// One schedule line; its number is its position in the schedule (0 the head line, then one line per rent).
struct TLigneEcheance {
  int32_t Cbe_Code = 0;
  int32_t Cbe_Numero = 0;
  TDateTime Cbe_Date = 0, Cbe_Per_Deb = 0, Cbe_Per_Fin = 0;
  bool Cbe_Date_Mod = false, Cbe_Per_Deb_Mod = false, Cbe_Per_Fin_Mod = false, Cbe_Mt_Loyer_Mod = false,
       Cbe_Mt_Assur_Mod = false, Cbe_Mt_TVA_Loyer_Mod = false, Cbe_Mt_Elem_Mod = false, Cbe_Mt_TVA_Elem_Mod = false;
  Currency Cbe_Mt_Loyer, Cbe_Mt_TVA_Loyer, Cbe_Mt_Assur, Cbe_Mt_Elem, Cbe_Mt_TVA_Elem, TotalTVA, TotalLigne;
  TTypeLigneEcheance Cbe_Type = tleEcheance;
  std::string Cb_Code;
  int32_t Millesime = 0;
};

// An amount billed with the rents besides the rent and the insurance; the VAT amounts are computed on loading.
struct TLigneAutreElement {
  int32_t Cbae_Code = 0;
  std::string Cbae_Libelle;
  Currency Cbae_Tx_TVA, Cbae_Mt_1, Cbae_Mt_2, Mt_TVA_1, Mt_TVA_2;
  std::string Cpt_Code, Cb_Code;
};

struct TDeuxBiens {
  std::string Cb_Code, Cbbd_Libelle_1, Cbbd_Libelle_2, Im_Num;
  Currency Cbbd_Mt_Org_2, Cbbd_Mt_Rachat_2;
};

struct TInfoVehiculeTourisme {
  std::string Cb_Code, Cbvt_Immat, Cbvt_Marque, Cbvt_Genre, Cbvt_Carrosserie, Cbvt_Puissance;
  TDateTime Cbvt_Date_Immat = 0, Cbvt_Date_Circul = 0;
  int32_t Cbvt_Duree_Bail = 0;
};

namespace creditbail {
// The leasing accounts, from the crédit-bail or the location financière parameters whatever the type.
struct TParamCompte {
  std::string Cbp_Credit_Bail, Cbp_Assur, Cbp_Autre_Elem, Cbp_Cca, Cbp_Four_Non_Parv, Cbp_Tva_Non_Parv,
      Cbp_Tva_Deduct, Cbp_Four_Cb;
};
}  // namespace creditbail

// The schedule; Total holds the sums of the five amounts and of the two totals, kept after every change.
class TListeEcheance {
public:
  void Ajouter(const TLigneEcheance& Valeur);
  // A copy of the line, an empty line out of range.
  TLigneEcheance Lire(int32_t Index) const;
  // Replaces the line whose index is Valeur.Cbe_Numero; EGestion when there is no such line.
  void Modifier(const TLigneEcheance& Valeur);
  void ToutSupprimer();
  const TLigneEcheance& Total() const { return FTotal; }
  int32_t Count() const { return static_cast<int32_t>(FLignes.size()); }

private:
  void CalculerTotal();
  std::vector<TLigneEcheance> FLignes;
  TLigneEcheance FTotal;
};

// The other elements; Total holds the sums of the two amounts and of their VAT.
class TListeAutreElement {
public:
  void Ajouter(const TLigneAutreElement& Valeur);
  TLigneAutreElement Lire(int32_t Index) const;
  // EGestion out of range.
  void Modifier(int32_t Index, const TLigneAutreElement& Valeur);
  // The four amounts of every element into that currency / prorated.
  void Convertir(char Monnaie);
  void Proratiser(const TProrata& P);
  void ToutSupprimer();
  bool Egale(const TListeAutreElement& ListeAComparer) const;
  const TLigneAutreElement& Total() const { return FTotal; }
  int32_t Count() const { return static_cast<int32_t>(FElements.size()); }

private:
  void CalculerTotal();
  std::vector<TLigneAutreElement> FElements;
  TLigneAutreElement FTotal;
};

enum TChampEcheancier : uint8_t {
  tce_Cbe_Code, tce_Cbe_Numero, tce_Cbe_Date, tce_Cbe_Date_Mod, tce_Cbe_Per_Deb, tce_Cbe_Per_Deb_Mod, tce_Cbe_Per_Fin,
  tce_Cbe_Per_Fin_Mod, tce_Cbe_Mt_loyer, tce_Cbe_Mt_Loyer_Mod, tce_Cbe_Mt_Assur, tce_Cbe_Mt_Assur_Mod, tce_Cbe_Mt_Elem,
  tce_Cbe_Mt_Elem_Mod, tce_Cbe_Mt_Tva_Elem, tce_Cbe_Mt_Tva_Elem_Mod, tce_Cbe_Mt_Tva_Loyer, tce_Cbe_Mt_Tva_Loyer_Mod,
  tce_Cbe_Type, tce_Cb_Code
};

class TCreditBail;

// The schedule builder of a contract: it builds the schedule from the contract's characteristics and replaces
// the stored one, loads it back, and takes an amount typed by hand on one line or on the following ones too.
class TCalculCreditBail {
public:
  explicit TCalculCreditBail(TCreditBail& Parent);

  // Reloads the contract, builds its schedule and replaces the stored one (all or nothing), under the wait
  // windows "Calcul en cours" and "Enregistrement en cours..."; a failure is reported and ends in EAbort.
  void Calculer();
  // The stored schedule of the contract, with each line's exercise index and totals.
  void ChargerTout();
  // Every rent but the first and the last; 0 below two rents.
  Currency CalculerMontantEcheance() const;
  TPeriode CalculerPeriodeDeuxiemeEcheance() const;
  // EGestion "Champ calcul crédit bail "%s" invalide!" for a name that is not a schedule column.
  static TChampEcheancier ChampToEnum(const std::string& Champ);
  // The rent, insurance, other elements or one of the two VAT amounts of line Ligne typed by hand, and with
  // MajCascade of every later line; saved. Any other column changes nothing.
  void ModifierValeurChamp(int32_t Ligne, TChampEcheancier Champ, Currency Valeur, bool MajCascade);
  TLigneEcheance ViderEnregLigneEcheance() const;
  TLigneEcheance CalculerTotaux() const;
  int32_t NbEcheance() const { return ListeEcheance.Count(); }
  TLigneEcheance LireEchance(int32_t Index) const { return ListeEcheance.Lire(Index); }
  // Mode 0: the last line due before LaDate; 1: on or before; 2: the first due on it; 3: after; 4: on or after.
  // An empty line when none.
  TLigneEcheance ChercherEcheanceParDate(int32_t Mode, TDateTime LaDate) const;
  // Writes the lines from Index on (a line's row by its code, a new row for code 0), under its wait window.
  void EnregistrerEcheancier(int32_t Index);
  const TListeEcheance& Liste() const { return ListeEcheance; }
  const TPositionDate& PositionDate() const;

  TAttente AttenteCalculer{"AttenteCalculer"};
  TAttente AttenteEnregistrer{"AttenteEnregistrer"};

private:
  void Construire();
  void Enregistrer();
  void EnregistrerLigneEcheance(TLigneEcheance& Ligne);
  void RelireCodes();
  TDateTime DateEcheanceSuivante(TDateTime Precedente) const;
  Currency TVALoyer(Currency Loyer) const;

  TCreditBail& Parent;
  TListeEcheance ListeEcheance;
  int32_t NumDebEnregistrer = 0;
  // The rows of the schedule being replaced keep codes up to this one: the new lines take theirs above it.
  int32_t FCodeRemplace = 0;
  mutable std::unique_ptr<TPositionDate> PosiDate;
};

class TCreditBail {
public:
  TCreditBail();
  ~TCreditBail();
  TCreditBail(const TCreditBail&) = delete;
  TCreditBail& operator=(const TCreditBail&) = delete;

  // Stores the number and loads the contract.
  void SetNumeroCreditBail(const std::string& Valeur);
  const std::string& NumeroCreditBail() const { return Cb_Code; }
  // Reloads the contract (second asset, vehicle, other elements); a number not stored loads empty values.
  void Rafraichir();
  void RafraichirListeAutreElement();
  // Reloads this contract and compares its characteristics with the other's.
  bool Egale(TCreditBail& CBAComparer);

  void CalculerPeriodePremiereEcheance();
  TPeriode PeriodePremiereEcheance() const { return TPeriode{Cb_Date_Per_Ech_Deb, Cb_Date_Per_Ech_Fin}; }
  TPeriode CalculerPeriodeDeuxiemeEcheance() const;

  // ---- On the loaded schedule ----
  TLigneEcheance DerniereEcheanceNM1() const;
  TLigneEcheance PremiereEcheanceN() const;
  TLigneEcheance DerniereEcheanceN() const;
  TLigneEcheance PremiereEcheanceNP1() const;
  TLigneEcheance EchuDansExerciceN() const;
  TLigneEcheance ConstateAvanceDebutN() const;
  TLigneEcheance ConstateAvanceFinN() const;
  TLigneEcheance ChargeAPayerDebutN() const;
  TLigneEcheance ChargeAPayerFinN() const;
  static TLigneEcheance ProratiserLigneEcheance(const TLigneEcheance& Enreg, const TProrata& P);
  static TLigneEcheance ConvertirLigneEcheance(const TLigneEcheance& Enreg, char Monnaie);
  TLigneEcheance ChercherEcheance(int32_t NumEcheance) const;

  Currency AutreElemEchuDansExerciceN(const TLigneAutreElement& Elem) const;
  Currency AutreElemConstateAvanceDebutN(const TLigneAutreElement& Elem) const;
  Currency AutreElemConstateAvanceFinN(const TLigneAutreElement& Elem) const;
  Currency AutreElemAPayerDebutN(const TLigneAutreElement& Elem) const;
  Currency AutreElemAPayerFinN(const TLigneAutreElement& Elem) const;

  Currency RedevanceExerciceAnterieur() const;
  Currency RedevanceAPayerDebutN() const;
  Currency SouscriptionN() const;
  Currency RedevancePayerDansN() const;
  Currency RedevanceAPayerFinN() const;
  Currency RedevanceAPayer1AnAuPlus() const;
  Currency RedevanceAPayer1A5AnsAuPlus() const;
  Currency RedevanceAPayerPlusDe5Ans() const;
  Currency Engagement() const;
  void ValeurResiduelle(Currency& Mt1AnAuPlus, Currency& Mt1A5AnsAuPlus, Currency& PlusDe5Ans) const;

  void ChercherEcheanceEcritureFinAnnee(TListeEcheance& LstEch) const;
  TTypeChargePeriodique ChercherEcheanceCharge(TListeEcheance& LstEch, bool FinExercice) const;

  // The implicit annual rate (a fraction) of the contract / of the given figures, rents paid in advance; 0 when
  // there is no interest or no rate up to 100 % fits.
  double CalculerTauxAnnuel() const;
  static double CalculerTauxAnnuel(Currency MtNominal, Currency Echeance, int32_t _Duree, int32_t NbLoyerAn);

  // ---- Derived properties ----
  TTypeCreditBail TypeCreditBail() const;
  TTypeImmoCreditBail TypeImmoPremierBien() const { return TypeImmo(Im_Num); }
  TTypeImmoCreditBail TypeImmoDeuxiemeBien() const { return TypeImmo(DeuxBiens.Im_Num); }
  TTypeFinancement TypeFinancement() const { return Cb_Type_Financement; }
  Currency TotalRachat() const;
  std::string CompteFournisseur() const;
  std::string CompteAssur() const;
  const std::string& NumImmoPremierBien() const { return Im_Num; }
  const std::string& NumImmoDeuxiemeBien() const { return DeuxBiens.Im_Num; }
  // Store the asset number on the contract's row (the second asset's only for a two-asset contract).
  void SetNumImmoPremierBien(const std::string& Valeur);
  void SetNumImmoDeuxiemeBien(const std::string& Valeur);

  TCalculCreditBail& Echeancier() { return *FEcheancier; }
  const TCalculCreditBail& Echeancier() const { return *FEcheancier; }

  std::string Cb_Code, Cb_Org, Cb_Objet, Cb_Assur_Cpt_Code, Cpt_Code, Im_Num, Cb_Four_Cpt_Code;
  TDateTime Cb_Date_Org = 0, Cb_Date_Rachat = 0, Cb_Date_Ech_1 = 0, Cb_Date_Ech_2 = 0, Cb_Date_Per_Ech_Deb = 0,
            Cb_Date_Per_Ech_Fin = 0;
  TPeriodicite Cb_Periodicite = tpMensuelle;
  int32_t Cb_Duree = 0, Cb_Jour_Ech = 0, FTvtsCode = 0;
  bool Cb_Taxe_Pro = false, Cb_Tva_Recup = false, Cb_Voit_Tour = false, Cb_Surete = false, Cb_Deux_Biens = false,
       Cb_Cocher = false;
  char Cb_Monnaie = 'E';
  Currency Cb_Mt_Org, Cb_Mt_Rachat, Cb_Depot_Init, Cb_Redevance, Cb_Loyer, Cb_Mt_Assur_1, Cb_Mt_Assur_2, Cb_Tx_TVA;
  TTypeFinancement Cb_Type_Financement = tfCreditBail;
  TDeuxBiens DeuxBiens;
  TInfoVehiculeTourisme FInfoVehiculeTourisme;
  TListeAutreElement ListeAutreElement;

private:
  static TTypeImmoCreditBail TypeImmo(const std::string& ImNum);
  // The line, prorated at the reference date when its position there is Position; else an empty line.
  TLigneEcheance Proratisee(const TLigneEcheance& Ligne, TDateTime Reference, int32_t Position) const;
  Currency AutreElemProratise(const TLigneAutreElement& Elem, const TLigneEcheance& Ligne, TDateTime Reference,
                              int32_t Position) const;
  Currency SommeLoyers(int32_t MillesimeMin, int32_t MillesimeMax) const;

  std::unique_ptr<TCalculCreditBail> FEcheancier;
};

// The leasing accounts of the financing type: the dossier's value when set, else the firm's.
void ChargerParamCompteCreditBail(TTypeFinancement TypeFinancement, creditbail::TParamCompte& Compte);
std::string CompteAssuranceCreditBail(TTypeFinancement TypeFinancement);
// The last rent of the stored schedule is neither more than twice the one before nor less than half of it.
bool DernierLoyerPlausible(TTypeFinancement TypeFinancement, const std::string& NumeroCreditBail);
bool EcheancierExiste(const std::string& NumeroCreditBail);

}  // namespace kel
