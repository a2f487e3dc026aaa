// The passenger-vehicle tax statement ("TVS à payer", detailed "Détail TVS à payer") as the lines it prints, read
// from the computation result TMP_TVTS (passenger vehicles, not exempt) and the computation periods of
// TVTS_CALCULE: per yearly period its header (with the amount typed by hand, when there is one), per category
// (reception, employee flag, WLTP) its line, in detailed mode one line per vehicle row, the period's sub-totals
// with the employees' allowance, and the report footer. Main thread; TMP_TVTS computed first by the caller.
// The axle-tax statement likewise. Also the lists of the register's vehicles, passenger or goods, in their groups.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "yearend/vehicletaxes/VehiculesTVTS.h"

namespace kel {

enum class TTypeLigneEditionTVTS { Periode, Categorie, Detail, SousTotaux, Pied };

struct TLigneEditionTVTS {
  TTypeLigneEditionTVTS Type = TTypeLigneEditionTVTS::Detail;
  // Periode: "Période du ..." and "au ..."; Categorie: its caption; Detail: registration "-" make.
  std::string Libelle, Au;
  // Periode: the amount typed by hand for the period ("(Montant saisi)").
  bool MontantSaisi = false;
  // Detail: the characteristics ("7.CV-120.CO2-Bi").
  std::string Caracteristiques;
  // Categorie (summary): vehicles counted; Detail: CO2 days, air days (0 when the tariff is 0: not printed).
  int32_t Nombre = 0, JoursAir = 0;
  Currency TaxeCO2, TaxeAir, Montant;
  bool Gras = false;
  // SousTotaux: A company, B employees, C allowance (B - 15 000, 0 under 1), D = A + C (axle tax: no C, D = A + B);
  // Pied: A total, B already paid, D remaining.
  Currency A, B, C, D;
};

// The characteristics of a passenger vehicle: horsepower ".CV", then "-" CO2 ".CO2" unless 0, then "-Bi".
std::string CaracteristiquesTourisme(int32_t CV, int32_t CO2, bool Bi);

// The characteristics of a goods vehicle: the axles "-" the weight "T", then "-SP" and "-R".
std::string CaracteristiquesEssieu(const std::string& Essieux, double Poids, bool Suspension, bool Rail);

// The lines of the statement; DejaPayer is the caller's amount already paid, replaced by the one typed by hand in
// TVTS_CALCULE when there is one. No row gives no line.
std::vector<TLigneEditionTVTS> LignesEditionTVTS(bool Detail, Currency DejaPayer);
// The same for the axle tax ("Taxe à l'essieu à payer"): the goods rows but an employee's up to 15 000 km, the
// categories by kind and employee flag, the periods' own ends, the amounts typed by hand for the axle tax, no
// allowance (D = A + B).
std::vector<TLigneEditionTVTS> LignesEditionTsvr(bool Detail, Currency DejaPayer);
std::vector<TLigneEditionTVTS> LignesEditionCalcul(bool Essieu, bool Detail, Currency DejaPayer);

}  // namespace kel

namespace kel {

// ---- Vehicle lists ("Liste des véhicules (TVS)", "Liste des véhicules marchandises") ----
enum class TTypeLigneListeTVTS { Reception, Salarie, Organisme, Vehicule };
struct TLigneListeTVTS {
  TTypeLigneListeTVTS Type = TTypeLigneListeTVTS::Vehicule;
  // A group's caption: the reception (passenger) or the kind (goods), the employees' or the firm's, the lessor.
  std::string Libelle;
  // Vehicule: the row and the number of lines it prints (its rental periods, more in a detailed list).
  TFicheVehiculeTVTS Vehicule;
  int32_t NbLignes = 1;
};
// The register's vehicles of one sort in the list's order, each group's caption before its first vehicle.
std::vector<TLigneListeTVTS> LignesListeTVTS(bool Marchandise, bool Detaillee);

}  // namespace kel
