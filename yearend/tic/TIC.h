// The domestic consumption taxes (form 2040-TIC), without windows: the year gate, the declaration years and
// periods, the period dates, a declaration's cells and row (made, listed, deleted), the provision rows of a
// declaration and their saving, the entry "ORI_RTIC" + year + month (a provision reversed on the revision journal,
// or the tax payable on the settings' journal), the entry buttons' range, and the unattended generation. The form
// pages that compute the tax lie outside; their cell codes are given by the caller. Main thread, dossier open.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/KELTypes.h"

namespace kel {

constexpr int PremiereAnneeTIC = 2023;

// "" when the assistant is open for the exercise, else its refusal.
std::string PorteTIC(TDateTime DebutEx, TDateTime FinEx, TDateTime Revision);

// The years of the list (two before the exercise's start year to its end year, 2023 and later) and the one
// selected: the start year, 0 when it is not listed.
struct TAnneesTIC {
  std::vector<int> Annees;
  int Selection = 0;
};
TAnneesTIC AnneesTIC(TDateTime DebutEx, TDateTime FinEx);

// 'M' monthly, 'T' quarterly (also any other letter but 'A'), 'A' annual.
// The period names of the list and the end month of each.
std::vector<std::string> PeriodesTIC(char Periodicite);
std::vector<int> MoisPeriodesTIC(char Periodicite);
// The period selected after the year's last declaration (index in the list): the next one, the same for December,
// the first when the month is not listed or there is no declaration (DernierMois 0).
int PeriodeSuivanteTIC(char Periodicite, int DernierMois);

// "202403".
std::string PrefixeTIC(int Annee, int Mois);
std::string ReferenceEcrTIC(int Annee, int Mois);

// The period's first and last days as "dd/mm/yyyy". A dossier whose activity stopped ends the period in the
// revision month, on the exercise end's day when it is the declared month, else on that month's last day.
struct TDatesTIC {
  std::string Debut, Fin;
};
// The open dossier stopped its activity (DOS_ARRET_ACTIVITE of its commons row above 0).
bool ArretActiviteTIC();
TDatesTIC DatesPeriodeTIC(int Annee, int Mois, char Periodicite, bool ArretActivite = false, TDateTime Revision = 0, TDateTime FinEx = 0);

// A generation: each cell code of the pages ("#" standing for the prefix) made when missing, and
// "_DATE_GENERATION"; the period dates and the energies' ticks of the settings written into the cells there;
// the declaration's row added when new (an existing one and its cells are kept).
void GenererDeclarationTIC(int Annee, int Mois, char Periodicite, const std::vector<std::string>& CodesPages, const TDatesTIC& Dates);
bool DeclarationExisteTIC(int Annee, int Mois);
// The row of the year and month and every cell of its prefix; the entries stay.
void SupprimerDeclarationTIC(int Annee, int Mois);

// A row of the list: "A payer" and "Excedent" from the cells (0 when missing); a provision of -1 reads 0.
struct TLigneTIC {
  int Annee = 0, Mois = 0;
  char Periodicite = 'T';
  int ProrataMois = 0;
  Currency Provision, APayer, Excedent;
};
// The declarations of the year, in year and month order.
std::vector<TLigneTIC> ListeTIC(int Annee);

// Months × base / months of the base, rounded to the whole unit, a half away from zero.
Currency ProrataTIC(Currency Base, int Mois, int NbMoisFixe);

// The provision rows shown for the current row: the selected year's (Provision) and the previous year's
// (ProvisionNm1, from December of the selected year − 1), with their figures.
struct TProvisionsTIC {
  int NbMoisFixe = 12;
  bool Provision = false, ProvisionNm1 = false;
  Currency Base;
  int Mois = 0;
  Currency Resultat;
  Currency BaseNm1;
  int MoisNm1 = 0;
  Currency ResultatNm1;
};
TProvisionsTIC ProvisionsTIC(const TLigneTIC* Ligne, int AnneeSelection, TDateTime DebutEx, TDateTime FinEx, TDateTime Revision);
// The figures of the rows shown go to their TIC_GEN rows.
void EnregistrerProvisionsTIC(const TLigneTIC& Ligne, int AnneeSelection, const TProvisionsTIC& P);

// A provision (true) or the declaration's entry for the row at the revision date.
bool EcritureProvisionTIC(const TLigneTIC& Ligne, TDateTime Revision);
// "&Ecriture" is offered for the row.
bool EcritureEnPlageTIC(const TLigneTIC& Ligne, TDateTime DebutEx, TDateTime Revision);

// The entry of the row: its refusals (an empty account, the journal of a declaration), else the generator
// filled; Auto gives the unattended texts.
std::vector<std::string> PreparerEcritureTIC(TGenererEcritureAssistant& Gen, const TLigneTIC& Ligne, bool Auto);
// The mass generation's run: the declaration of the revision period of the selected year, without preview.
std::unique_ptr<TORIGenRetour> GenererEcritureTICAuto(bool SaisieAnaAuto);

}  // namespace kel
