// The rules of a tax-consolidation group, kept in the parent dossier (the open dossier): its member list
// (LISTE_SOCIETE_MEMBRE, the parent included, with the typed statements of the entered members in
// DETAIL_SOC_MEMBRE), the opening steps that keep that list in step with the firm's commons, the group result
// totals, and the generation of the group's statements as extra-accounting values of the parent. The group
// window holds one TGestSocMembres for an opening and works on its state. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// The code of an entered member (a company without a dossier in the firm).
inline constexpr const char* CodeMembreSaisi = "$$$$";

// The fixed groups of statement lines of the group's 2058-ER and 2058-ES, each in its order.
struct TCatalogueGroupeIS {
  static const std::vector<std::string>& BeneficeER();  // CA (from "BENEFICE_FISCAL") then CD .. CC
  static const std::vector<std::string>& DeficitER();   // CB (from "PERTE_FISCALE") then CI .. CW
  static const std::vector<std::string>& PV19();
  static const std::vector<std::string>& Autres19();
  static const std::vector<std::string>& PV15();
  static const std::vector<std::string>& PV0();
  static const std::vector<std::string>& MV19();
  static const std::vector<std::string>& MV15();
  static const std::vector<std::string>& MV0();
  // ES groups 1 to 4.
  static const std::vector<std::string>& GroupeES(int Numero);
  // Every 2058-ER line (CA and CB included) and every 2058-ES line.
  static const std::vector<std::string>& LignesER();
  static const std::vector<std::string>& LignesES();
};

// "A" for the parent, "Z" for an entered member, "B" for a dossier member.
std::string CleTriMembre(const std::string& DosCode, const std::string& SocMere);

// Exercise N+1 of the group: the parent's current exercise a year on; an end in February takes the last day
// of February of its year, a start on 29 February becomes 28 February.
struct TExerciceNP1 {
  TDateTime Debut = 0, Fin = 0;
};
TExerciceNP1 ExerciceNP1(TDateTime DebutN, TDateTime FinN);

// The month and period under which the group's values are written, for statements closing on DateFin, from
// the open dossier's exercise calendar.
int32_t MoisExtraGroupe(TDateTime DateFin);
int32_t PeriodeExtraGroupe(TDateTime DateFin);

// The line letters of the 2058-SG and 2058-TS: "0" to "9", "A" to "H", "J" to "M".
std::string LettreLigneGroupe(int Index);

class TGestSocMembres {
public:
  TGestSocMembres(std::string SocMere, TDateTime DateFin, int32_t Millesime, bool SeuleCVAE);

  // ---- Opening -----------------------------------------------------------------------------------------
  // Every row whose sort key is empty gets its key.
  void AttribuerClesTri();
  // The rows of dossiers that no longer name the parent as their head, or are gone from the commons, go with
  // their detail rows; entered members and the parent stay. Returns the codes removed.
  std::vector<std::string> SupprimerAnciensMembres();
  // The identity texts of the parent and of entered member LsmCode written into its detail rows.
  void PreRemplirIdentites(int32_t LsmCode);
  // The parent's identity read from the commons (SocMere* fields).
  void LireIdentiteMere();
  // The list brought in step with the commons (the parent and the dossiers naming it as their head that start
  // by the end of N+1), every member's figures taken from its own dossier, the leaving marks set from what
  // was found, the entered members' identity texts written. EGestion "Société "%s" non trouvée !" when a
  // row disappears meanwhile.
  void ActualiserListeMembres();
  // The figures of dossier FSocFille (SocieteSortie, FinExFille set by the caller), list row LsmCode: the
  // parent closed, the member opened in its place, its groupings run, the parent opened again whatever
  // happens. A code without commons row gives the line "Liasse non réalisée pour la société "%s"" in Erreurs
  // and leaves the parent open.
  void RecupererDonneesMembre(int32_t LsmCode, bool EstSaisi);

  // ---- Entries and exits (the list's current row LsmCode) ------------------------------------------------
  void BasculerSortie(int32_t LsmCode, bool NP1);
  void BasculerPremierExercice(int32_t LsmCode, bool NP1);
  // An entered member with a non-zero typed 2058-ES line is marked leaving.
  void MarquerSortieSaisie(int32_t LsmCode);

  // ---- Typed statements of an entered member -------------------------------------------------------------
  // The data source of its forms, TMP_REGROUP_GROUPES of DB_TEMP: every field of the forms (Champs) with 0 and
  // " ", then what the member typed. EGestion "Le code membre est introuvable !" for an unknown member.
  void PreparerSaisie(int32_t LsmCode, const std::vector<std::string>& Champs);
  // The data source saved into the member's detail rows after form Etat was typed, its 2058-TS computed
  // again; the 2058-ES decides whether it leaves, the 2069-RCI gives its tax credits.
  void EnregistrerSaisie(int32_t LsmCode, const std::string& Etat);
  // The value of dynamic field Code on the forms of entered member LsmCode (its name, SIREN, address, exercise
  // dates, the forms vintage); " " for any other. Saisie: the forms typed, which also show the postcode and
  // the city on their own.
  std::string ValeurChampSaisi(int32_t LsmCode, const std::string& Code, bool Saisie) const;

  // ---- Print of the typed statements ------------------------------------------------------------------------
  // The layout file of a form of the group's vintage: "<layouts folder>/<vintage>/<Etat>.vre".
  std::string CheminEtatGroupe(const std::string& Etat) const;
  // The forms printed for an entered member, in order.
  static const std::vector<std::string>& EtatsEditionSaisie();
  struct TDocumentSaisi {
    std::string Nom, Etat, Source;  // Source: "<layout file>;DB_TEMP;<member's table>"
    int32_t LsmCode = 0;
  };
  // The documents of the typed statements of every entered member (LsmUnique 0) or of one: each member's
  // values in its table TMP_ED_SOC_SAISIE_<code>; its 2257 pages 1 and 2 always, its other forms when it typed
  // one of their fields. Attente receives the texts of the work in progress; a layout file that is missing
  // goes into Absents and is left out.
  std::vector<TDocumentSaisi> PreparerEditionsSaisies(int32_t LsmUnique, const std::function<void(const std::string&)>& Attente,
                                                      std::vector<std::string>& Absents);

  // ---- Group result ----------------------------------------------------------------------------------------
  void RazTotauxER();
  void RazTotauxES();
  void CumulerTotauxMembres();
  void MiseAjour2058ER();
  void MiseAjour2058ES();
  void CumulerCICESaisis();
  // The 2058-TS figures of entered member CodeMembre from its typed statements, into its list row; nothing
  // while SocieteSortie. EGestion "Erreur sur la mise à jour de la société !" when the row is missing.
  void MiseAjourTS_SAISI(int32_t CodeMembre);

  // ---- Generation ------------------------------------------------------------------------------------------
  // Every value of the group's statements built first, then the previous month-0 values of the same families
  // deleted and the new ones written in one write block: a failure leaves the previous statements whole.
  void GenererEtatsGroupe();

  // ---- Working state ---------------------------------------------------------------------------------------
  std::string FSocMere;
  std::string FSocFille;
  int32_t FMillesimeGroupe = 0;
  TDateTime DateFinGroupes = 0;
  TDateTime FinExMere = 0, FinExFille = 0;
  TExerciceNP1 NP1;
  bool UniquementGestionCVAE = false;
  bool FModeModif = false;
  bool MajEtatsGroupesFilles = false;
  bool SocieteSortie = false;
  std::vector<std::string> SLSocSorties;
  std::string SocMereJuridique, SocMereDenomination, SocMereAdresse, SocMereCP, SocMereVille, SocMereSIRET, SocMereSIREN;
  struct TFigures2058TS {
    Currency Benefice, Deficit, PV19, Autres19, PV15, PV0;
  };
  // The figures of the member being processed.
  TFigures2058TS ER_2058TS;
  Currency CA_SOCIETE;
  // The text of the wait window while a member's figures are taken (null: none shown).
  std::function<void(const std::string&)> TexteAttente;
  // The lines of the error window: members processed, engine errors.
  std::vector<std::string> Erreurs;
  Currency CICE_TOTAL7, CICE_TOTAL8;
  Currency Tot_CVAE_CA_REFE, Tot_2059E_fictif;
  // Group totals by line ("CA", "FA", ...).
  std::map<std::string, Currency> TOT_BIC_2058ERF_, TOT_BIC_2058ES_;
  // Per dossier member whose figures were taken from its dossier: its 2058-ER and 2058-ES lines.
  struct TTotauxMembre {
    std::map<std::string, Currency> ER, ES;
  };
  std::map<std::string, TTotauxMembre> kbmMemTableTot2058ER;
  int32_t MoisEC = 0, PeriodeEC = 0;

  // The 2058-ES lines of dossier member Dossier, taken from its dossier again, added to (Signe +1) or taken
  // from (-1) its totals, the parent opened again whatever happens.
  void AppliquerSortieMembre(const std::string& Dossier, int Signe);

private:
  void ReouvrirMere();
  // Runs Lire with dossier Dossier open in place of the parent, then opens the parent again whatever happens.
  // A member that does not open adds its message to Erreurs and gives false; an error of Lire goes on up.
  bool DansMembre(const std::string& Dossier, const std::function<void()>& Lire);
};

}  // namespace kel
