// The tax credits and reductions of the corporate income tax, without windows: the official forms of each credit
// (their pages, merge tables and titles for the forms year), the identity labels of the tax group written before
// them, the reading of a computed grouping, and what a credit's amount becomes: its entry against the State's
// account, its line in the detail file of line 350 of form 2033-B (or of box XG of form 2058-A for the carry-back
// of losses), and its line on the summary of reductions and credits 2069-RCI, whose lines are extra-accounting
// values. Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/KELTypes.h"
#include "yearend/corporatetax/tax/RecupAssociesIS.h"

namespace kel {

enum class TCreditIS {
  cr2079FCE,       // training of managers
  cr2069FA,        // family
  cr2069A,         // research
  cr2069AAnnexes,  // research, its annexes 2069-A1 to A3
  cr2079ART,       // crafts
  cr2069D,         // investment in Corsica
  cr2069M,         // patronage (a reduction)
  cr2079CICE,      // competitiveness and employment
  cr2066,          // transferable securities
  cr2039SD         // carry-back of losses
};

inline constexpr const char* TableCreditsIS = "TMP_IS_2079";
inline constexpr const char* TableDetailCreditsIS = "TMP_IS_DET";
inline constexpr const char* Table2069RCI = "TMP_ETAT_2069RCI";

// A page: its layout file in the forms year's folder, its merge table, and for a detail statement (table
// TMP_IS_DET) the booklet state that names it.
struct TPageCreditIS {
  std::string Fichier, Table, EtatDetail;
};

struct TFormulaireCreditIS {
  std::string Titre;
  bool FixeEtatRecup = false;  // the form shown for the partners' shares is set (else left as it was)
  TEtatAssocie EtatRecup = TEtatAssocie::eaNull;
  bool IdentiteFiliale = false;  // the dossier's own identity written first (2069-A, 2079-ART, 2069-D)
  std::vector<TPageCreditIS> Pages;
};

// The form of a credit for the forms year Millesime (compared as text with "2023"), a group parent's pages when
// MereGroupe.
TFormulaireCreditIS FormulaireCreditIS(TCreditIS Credit, const std::string& Millesime, bool MereGroupe);
// The summary 2069-RCI: its page, and from forms year 2020 (read as a number) its detail page.
TFormulaireCreditIS Formulaire2069RCI(const std::string& Millesime);

// ETA_LIB of a booklet state; EGestion "Code état non trouvé : (%s)" for a code that does not exist.
std::string LibelleEtatDetailIS(const std::string& Code);
// The display name of a page: its file without extension, a detail statement's state label.
std::string NomPageCreditIS(const TPageCreditIS& Page);

// The label EC_LIB of grouping Code (its statistic code) for month Mois, its row found or appended.
void EcrireLibelleGroupementIS(const std::string& Code, const std::string& Libelle, int32_t Mois);
// The month 0 when Fin is the exercise end, else Fin's month.
int32_t MoisPeriodeIS(TDateTime Fin);
// A group parent or member only: the dossier's own identity (2069_FILLEFJ to 2069_FILLESIREN) from its row of
// the commons, month as MoisPeriodeIS of the revision date.
void RenseignerFilialeIS();
// A group parent or member only: the parent's identity (2079_MEREFJ to BIC_2058PAP_SIREN) for the month of
// FinPeriode, written when the parent's row exists, is fiscally integrated and its name differs from the label
// of 2079_MEREDEN already stored. Whether it wrote.
bool RenseignerMereIS(TDateTime FinPeriode);

// A field the user changed on a form: its merge key Cle must be a grouping of Table (of DB_TEMP), else EGestion
// "Regroupement \"%s\" non calculé !"; a grouping without extra-accounting code stores nothing. The row (code,
// month as MoisPeriodeIS of FinPeriode) gets the text in EC_LIB for the merge field "TEXTE", else the number in
// EC_V0.
void EnregistrerChampCreditIS(const std::string& Table, const std::string& Cle, const std::string& ChampFusion,
                              const std::string& Texte, Currency Nombre, TDateTime FinPeriode);

// A computed grouping of a table of DB_TEMP: 0 when absent; with VideSiZero its N, empty when N is 0; otherwise
// N rounded to a whole euro.
Currency MontantRegroupementIS(const std::string& Table, const std::string& Code, bool VideSiZero);

// A credit as it is booked: its three-letter code, entry reference, account column, label, the groupings of its
// amount (the second read when the first gives 0), and its 2069-RCI sets.
struct TDefinitionCreditIS {
  std::string Code, Reference, ColonneCompte, Libelle, Regroupement, RegroupementSecours;
  std::vector<int> Ensembles;
};
// The credits read after Credit's form (CRC beside CIR from forms year "2023"); none for the annexes and 2066.
std::vector<TDefinitionCreditIS> DefinitionsCreditIS(TCreditIS Credit, const std::string& Millesime);
// The amount of a credit from TMP_IS_2079 (whole euros).
Currency MontantCreditIS(const TDefinitionCreditIS& Definition);

// Describes the credit's entry into Gen: the credit account against CPT_IMP_BEN at the revision date in the
// revision journal, replacing the entry of its reference; AvecReport adds the value "SZI" of the carry-back.
// False and Refus the warning without revision date or journal.
bool PreparerEcritureCreditIS(TGenererEcritureAssistant& Gen, const TDefinitionCreditIS& Definition, Currency Montant,
                              bool AvecReport, std::string& Refus);
// Deletes every entry of the reference. Whether all went.
bool SupprimerEcrituresCreditIS(const std::string& Reference);

// The detail file of a form's button in the accounting folder: its numeric lines whose label's first three
// characters differ from Code kept, the header of Bouton and Cerfa, then, when Montant is neither 0 nor empty,
// the line "<Code>-<Libelle>;<Montant>"; the total (empty without any line) stored as "RS350", or "BIC_2058A_XG"
// for button "XG".
void EcrireDetailCerfaIS(const std::string& Fichier, const std::string& Bouton, const std::string& Cerfa,
                         Currency Montant, const std::string& Libelle, const std::string& Code);
// The credit's line on the detail of line 350 of form 2033-B ("2033B_DET2-1_<year>.det").
void EcrireDetail2033BIS(const TDefinitionCreditIS& Definition, Currency Montant);
std::string FichierDetailCerfaIS(const std::string& Cerfa);  // "2058A" or "2033B": "<form>_DET2-1_<year>.det"

// The 2069-RCI lines of a set (1 to 4), stopped activity or not.
std::vector<std::string> LignesEnsemble2069RCI(int Ensemble, bool ActiviteArretee);
// The grouping carrying a line's amount: the number plus 200 ("RCI_REP_101" -> "RCI_REP_301").
std::string RegroupementMontant2069RCI(const std::string& Ligne);
// Whether the dossier stopped its activity (DOS_ARRET_ACTIVITE of its commons row not 0).
bool ActiviteArreteeIS();
// Enters the credit Code on a set: its label from the set's table of labels (sets 1 and 2: the code itself when
// absent; sets 3 and 4: EGestion "Regroupement \"%s\" non trouvé !"), written with Montant on the credit's line,
// else on the first free line; in deletion mode the credit's line emptied. A full set: false (nothing written).
bool AlimenterLigne2069RCI(int Ensemble, const std::string& Code, bool Suppression, Currency Montant);

}  // namespace kel
