// The run of a tax-package filing (EDI-TDFC) held without widgets: the periods filed, the grouping engine
// that computes the states' groupings into TMP_EDI_TDFC, the formula callback of the layouts' computed
// fields, the current-zone context and the control messages, the zone list built from the zone mapping
// (PARAMETRE_TDFC of DB_C_PLAQVR), the computed fields of the layouts turned into formulas over the
// zone-values table, the reading of a dossier item by name, and the translation of typed labels into the
// codes of the EDI code lists. Beside the zone writer: the identification forms F-IDENTIF and OGID00, the
// detail statements (kept in ".DET" files or computed by the booklet's detail engine), the free-text annexes,
// the group declarations, and the dossier's balance for the BALANC message and the OGA balance form.
//
// The EDI-TDFC window owns one run and fills its public fields (the forms year, the period choices, the
// transmitted states) as its controls would; nothing here takes a widget. Problems found in the data are
// control messages (ListeErreursEDI); a missing layout file and database failures raise and end the run.
// Main thread only; a run keeps its code lists until it is destroyed, except the country list, reloaded
// after each showing of the window (NouvelAffichage).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "edi/JournalEnvoisEDI.h"
#include "edi/SegmentsEDI.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELTypes.h"

namespace kel {

class TGenerationES;
class TKELQuery;

// An entry of the tax package offered or chosen for transmission.
struct TRensEtat {
  std::string MemoCommentaire;
  std::string CodeEtat;     // ETA_CODE of the first row met (of index 0 for a repeated state)
  std::string LibelleEtat;  // label shown in the lists
  std::string Vre;          // upper-case layout names, ";" between them ("2033A-1.VRE;...")
  std::string TDFC;         // form code
  std::string TypeInt;      // group kind
  std::string Dest;         // recipients kind
  char TypeRepForm = 'N';   // 'N' none, 'D' detail pages, 'F' repeated form
  int32_t IndiceMin = 0;    // page index range of a repeated state (0 and 0 otherwise)
  int32_t IndiceMax = 0;
  bool EtatDetailModif = false;
  bool EtatDetailNonModif = false;
  bool EtatOptionnel = false;
};
// A list of entries: key and entry, sorted by key.
using TListeEtats = std::vector<std::pair<std::string, TRensEtat>>;

// One zone (and occurrence) to write.
struct TRensRegGen {
  std::string RegCode, LibReg, CodeTDFC, EtatTDFC, LibEtat, Nature, Param, PtControl, PtSuite;
};

// A row of the window's recipient query (DESTINATAIRE of the accounting commons); Choisi when the recipient
// is one of the file's.
struct TDestinataireTDFC {
  std::string DEST_CODE, DEST_TYPE, DEST_LIB, DEST_NUM_VOIE, DEST_NOM_VOIE, DEST_CPLT, DEST_VILLE, DEST_CP, DEST_SIREN,
      DEST_NIC, DEST_CODE_BANQUE, DEST_SUPPORT_ENVOI;
  bool Choisi = true;
};

// The version and approval number of the software on one sending route.
struct TVersionLogicielTDFC {
  std::string Version, Agrement;
};

// The key figures of the exercise filed; a figure none of whose groupings was computed is absent. The balance
// total and the accounting result are not shown for some charts; the grouping engine's formula errors.
struct TChiffresClesTDFC {
  std::optional<Currency> ChiffreAffaires, TotalBilan, ResultatComptable, ResultatFiscal, TotalCharges, TotalProduits;
  bool BilanVisible = true, ResultatComptableVisible = true;
  TStringList Erreurs;
};

// The context the control messages are labelled with.
struct TRegEnCours {
  std::string CodeReg, LibelleReg, CodeTDFCReg, CodeEtat, LibelleEtat;
  int32_t IndicePage = 0;
  int32_t IndiceLigne = 0;
};

// A row of the year's zone mapping, as ListePARAM keeps it.
struct TLigneParametreTDFC {
  std::string Etat, Code, RegCode, Nature, Param, Controle;
};

class TGenerationTDFC {
public:
  TGenerationTDFC();
  ~TGenerationTDFC();
  TGenerationTDFC(const TGenerationTDFC&) = delete;
  TGenerationTDFC& operator=(const TGenerationTDFC&) = delete;

  // ---- The window's values ---------------------------------------------------------------------------------------
  // The forms year (EditMillesime).
  int32_t Millesime = 0;
  // The filing is of the previous exercise (mission report or tax conformity review on N-1, or the CVAE or
  // 2257 frame shown with N-1).
  bool ExerciceAnterieur = false;
  // The hidden provisional-filing box and its date (0: blank or incomplete).
  bool DepotProvisoire = false;
  TDateTime DateDepotProvisoire = 0;
  // The statements folder (the forms year's layouts are in its sub-folder of that year).
  std::string RepertoireEtats;
  // The entries to transmit and those offered but not chosen.
  TListeEtats ListeEtatTransmis;
  TListeEtats ListeEtatEnvoyable;
  // Moves entry Index of Source to Dest under the same key (Dest kept sorted).
  static void DeplacerEtat(TListeEtats& Source, TListeEtats& Dest, size_t Index);
  void ViderListeEtatTransmis() { ListeEtatTransmis.clear(); }
  void ViderListeEtatEnvoyable() { ListeEtatEnvoyable.clear(); }

  // ---- State lists ----------------------------------------------------------------------------------------------
  // Keys saved with the window state (first build only), the booklet chain screen's state codes, a 2258 run.
  TStringList ListeEtatEnvoye, ListeEtatPlaquette;
  bool Generation2258 = false;
  // The group's 2258 is of the previous exercise: the extra-accounting value "DPP_GRP_EXERCICE" reads "NM1".
  static bool GroupeExerciceAnterieur();
  // Both lists rebuilt from the booklet's states (ETAT of DB_C_PLAQVR) whose layout file is in the statements
  // folder or its forms-year sub-folder, for the dossier, the declaration-kind boxes and ListeTypeDest.
  void ConstruireListesEtats();
  void EffacerListeEtatPlaquette() { ListeEtatPlaquette.clear(); }
  // Appends a chain screen's code, mapped to the code of the state the window offers.
  void AjouterListeEtatPlaquette(const std::string& EtatP);
  static std::string CodeEtatPlaquette(const std::string& Code);
  // The CVAE and 2257 frames' "De l'exercice antérieur (N-1)" choices.
  bool CVAEAnterieur = false, P2257Anterieur = false;
  // The N-1 choices applied: the transmitted entries outside their forms go back to the available list.
  void AppliquerChoixAnterieurs();
  // An entry of that form code is shown in the lists.
  bool EtatAffichable(const std::string& TDFC) const;
  static bool FormulaireCVAE(const std::string& TDFC);

  // ---- Key figures ------------------------------------------------------------------------------------------------
  // The groupings of the figures and of the run's checks, in order, for a chart, taxation letter and regime.
  static TStringList RegroupementsChiffresCles(const std::string& Plan, char Imposition, const std::string& Regime,
                                               bool& BilanVisible, bool& ResultatComptableVisible);
  // Computes the groupings into TMP_REGROUP_CC over the periods of the filing (the provisional date moving
  // period N) and reads the figures.
  TChiffresClesTDFC CalculerChiffresCles(bool AfficherProgression = false);
  static constexpr const char* TableChiffresCles = "TMP_REGROUP_CC";

  // ---- Run state -------------------------------------------------------------------------------------------------
  // One line per zone and occurrence: sort key and zone.
  std::vector<std::pair<std::string, TRensRegGen>> ListeRegGen;
  // Layout names of the transmitted states not yet seen with a written zone, each with its state.
  std::vector<std::pair<std::string, TRensEtat>> EtatNeant;
  // "çç<state>ù<field>;<rule>" per computed field of the transmitted layouts.
  TStringList ChampsCalcules;
  // Every mapping row of the year, ordered by state, zone code and grouping code.
  std::vector<TLigneParametreTDFC> ListePARAM;
  TRegEnCours RegEnCours;
  TListeMessagesEDI ListeErreursEDI;
  // An error (not a warning) was added since the last reset.
  bool ErreurFichier = false;
  std::unique_ptr<TGenerationES> GenerationES;

  // ---- Periods and engine ------------------------------------------------------------------------------------------
  void RemplirPeriodes(TPeriodes& Periodes) const;
  // A new engine (the previous one freed): progress shown, currency "E", the periods of RemplirPeriodes,
  // table TMP_EDI_TDFC, the forms year, and the formula callback.
  void CreerGenerationES(bool AfficherProgression = true);
  // The engine's callback for a name it cannot resolve: false for a name not starting "çç"; otherwise
  // true, Valeur the rule of the computed field qualified by its state, or "0" when none is known.
  bool GenerationESSurDemandeFormule(const std::string& Nom, std::string& Valeur) const;

  // ---- Context and control messages ---------------------------------------------------------------------------------
  void DefinirRegroupementEnCours(const TRensRegGen& Reg, int32_t IndicePage, int32_t IndiceLigne);
  void DefinirZoneEnCours(const std::string& CodeEtat, const std::string& LibelleEtat, int32_t IndicePage,
                          int32_t IndiceLigne, const std::string& CodeTDFC);
  void AjouterErreurEDI(const std::string& Valeur, const std::string& Libelle1, TTypeMessageEDI Type,
                        const std::string& Libelle2 = std::string());
  // Removes the messages of those zone codes; ErreurFichier cleared when no error is left (never set).
  void RetirerErreursZones(const TStringList& Zones);
  // The tax-obligation reference of the premises contribution: OCFI_ROF of the first premises (LOCAUX of the
  // dossier) not yet transferred, else "CFE1".
  static std::string LireReferenceCFE();
  // Empties the messages and clears ErreurFichier.
  void ViderErreurs();

  // ---- Zone mapping -------------------------------------------------------------------------------------------------
  // Rebuilds ListeRegGen, EtatNeant, ChampsCalcules, ListePARAM and the engine's grouping list for the
  // transmitted states of that forms year; CodesListes receives "<grouping>=<table>(<context>)" per field
  // translated through a code list. A missing layout file raises (the run ends).
  void ChargerParametresTDFC(TStringList& CodesListes, int32_t Annee);
  // ListeRegGen in the text order of its keys, ignoring case, punctuation before digits and letters.
  void TrierListeRegGen();
  static bool CleAvant(const std::string& A, const std::string& B);

  // ---- Zone values --------------------------------------------------------------------------------------------------
  // Drops and creates TMP_EDI_TDFC in the temporary database.
  static void CreerTableValeursEDI();
  // Appends the layout's calculation fields as formula lines ("çç<code>;<rule>") to Formules, for the
  // occurrences Premiere..Derniere of a repeated layout (Derniere 0: not repeated), and the code-list
  // references of its data fields ("<grouping>=<table>(<layout>)") to CodesListes.
  static void ListerChampsCalcules(const std::string& Fichier, TStringList& Formules, int32_t Derniere,
                                   int32_t Premiere, TStringList& CodesListes);
  // The layout rule rewritten over the zone-values keys: [N;AB] R0[AB], [N-2;AB] R2[AB], [XY] R0[ççXY],
  // [#] "£¤" (the occurrence, put in by the caller).
  static std::string RegleEnFormule(const std::string& Regle);
  // The N value of the row; a formula row evaluated once, its result stored and its formula emptied. A
  // formula coming back to a row still being evaluated counts that row 0. No row: 0.
  Currency EvaluerLigneFormule(const std::string& Cle);
  // The value of a dossier item by name: in identity mode the identity rows of TMP_EDI_TDFC (the two
  // exercise dates as serial numbers); otherwise the dossier header field, "çç" for a name the dossier
  // does not know (a computed field of the layout), a date as its serial number unless kept as text.
  std::string ValeurChampDossier(const std::string& Nom, bool ModeIdentite, bool DatesEnTexte);
  std::string ValeurChampDynamique(const std::string& Nom) { return ValeurChampDossier(Nom, false, false); }
  // The code with its first "°" and the three characters after it made "#".
  static std::string CodeEtatGenerique(const std::string& Code);

  // ---- State computation and code lists ----------------------------------------------------------------------------
  // The content of one message: the states computed for the forms year, then their zones written; false (and
  // nothing written) when the computation was cancelled or failed, after the warning "Arrêt de la génération
  // des états EDI-TDFC !".
  bool GenererContenuEtats(int32_t& NbZones, int32_t& NbSegments, std::string& Sortie, bool Identite = true,
                           const std::string& OccurrenceForcee = std::string());
  // Loads the mapping, runs the engine, then translates the TEXTE of every row whose field uses a code list.
  // True when the engine was not cancelled and reported no error (its errors then in ErreursCalcul).
  bool CalculerEtats(int32_t Annee);
  TStringList ErreursCalcul;
  // The code of a label in a code list (EDI_CODE of the row whose EDI_LIB is the trimmed label), "$"
  // removed; empty when not found, with an error message for a label that is not empty.
  std::string TraduireValeurEDI(const std::string& NomTable, const std::string& Libelle, const std::string& RegCode,
                                const std::string& Contexte);
  // The window is shown again: the country list will be read anew.
  void NouvelAffichage() { FPaysCharges = false; }
  // How many times a code list was read from its database (for the window's diagnostics and the tests).
  int32_t LecturesListes() const { return FLecturesListes; }

  // ---- Zone writer ----------------------------------------------------------------------------------------------------
  // A balance message: no empty-state declarations.
  bool MessageBALANC = false;
  // The window's SIRET (its first nine characters are the dossier's SIREN of the NIC check; empty: the
  // dossier's SIREN).
  std::string SiretDossier;
  // 0 at the start of a message, then 1 when zone "AB" of a 2258 state has a value, 2 when it has none.
  int32_t FaireTest2258ChampOblig = 0;
  // The body of one message: SEQ, IND and value segments of every zone with a value or sent even when nil,
  // then the empty states' declarations. NbZones gives the SEQ numbers, NbSegments counts the segments; a
  // forced occurrence (not empty) replaces every zone's. A keyed value missing from TMP_EDI_TDFC raises
  // EGestion and ends the run.
  // FichiersDetail: the lines of each state's detail files are written after its first zone line.
  void EcrireZonesEtats(int32_t& NbZones, int32_t& NbSegments, std::string& Sortie, bool Identite,
                        const std::string& OccurrenceForcee = std::string(), bool FichiersDetail = true);
  // The value of a zone (of the current occurrence) as text.
  std::string ValeurZone(const std::string& RegCode, const std::string& EtatTDFC, const std::string& Nature,
                         const std::string& CodeZone);
  void RetirerEtatNeant(const std::string& CodeTDFC);
  // The value segment(s) of a zone by its tag, with their checks; the second segment of CCI/CAV counted.
  void GenererSegmentValeur(const std::string& CodeZone, std::string& Sortie, int32_t& NbSegments,
                            const std::string& Valeur, const std::string& Balise, const std::string& Qualifiant,
                            const std::string& CodeFormulaire);
  // The element list "code=value;..." of a composite zone of the current occurrence, with its checks.
  std::string ConstruireElementsComposites(const std::string& Etat, const std::string& CodeZone);
  void ControlerValeurDate(const std::string& Valeur, const std::string& FormatDate);
  bool ZoneNegativeAutorisee(const std::string& CodeZone, const std::string& CodeFormulaire);
  static std::string LibellerElementsEDI(const std::string& Texte);
  bool ZoneTransmiseSiNulle(const std::string& CodeZone, const std::string& CodeFormulaire) const;
  // The nil declarations and the messages of the states left in EtatNeant, which is emptied.
  void EcrireEtatsNeant(int32_t& NbZones, int32_t& NbSegments, std::string& Sortie, bool Identite);
  static bool EtatSansDeclarationNeant(const std::string& Nom);
  // A state whose key drops its last character (its pages share one form).
  static bool EtatSurRacine(const std::string& Nom);

  // ---- Identification forms ------------------------------------------------------------------------------------------
  // The corrective-filing box, the tax-obligation references typed (tax package, CVAE) and the premises
  // contribution's, the publisher's and the software's names.
  bool DeclarationRectificative = false;
  std::string RefFiscale, RefFiscaleCVAE, RefFiscaleCFE;
  std::string NomEditeur, NomLogiciel;
  // An F-IDENTIF form was written.
  bool PresenceFIDENTIF = false;
  // The F-IDENTIF zones of a message (Sortie emptied first): the taxpayer, its tax category and regime, the
  // exercise declared, the currency and the tax-obligation reference. CodeGroupe "GM" for the head's own
  // message, "GT" for the group's, empty otherwise. Problems are control messages.
  void GenererFicheIdentification(int32_t& NbZones, int32_t NbMessages, std::string& Sortie, bool CFE, bool CVAE,
                                  const std::string& CodeGroupe, int32_t& NbSegments);
  // The OGID00 zones of a message to an approved management centre (Sortie emptied first).
  void GenererIdentificationOGA(int32_t& NbZones, int32_t NbMessages, std::string& Sortie, int32_t& NbSegments);
  // The EDI legal-form code of a dossier status ("ENT" for an unknown one).
  static std::string CodeFormeJuridique(const std::string& CodeStatut);
  // A zone header: SEQ with the next zone number, IND of the forms year, no occurrence, line 0.
  void EcrireSequenceZone(int32_t& NbZones, int32_t& NbSegments, std::string& Sortie, const std::string& Balise,
                          const std::string& CodeZone, const std::string& CodeFormulaire) const;
  // The provisional-filing box is ticked and its date complete.
  bool ProvisoireComplet() const;

  // ---- Detail statements kept in files -------------------------------------------------------------------------------
  // The first existing file of the state among the dossier's, the firm's personal booklet folder and the
  // statements folders ("<code>-1_<year>", "<code>-1", "<code>" with the extension); "Fichier non trouvé !!"
  // when there is none.
  std::string ChercherFichierEtat(const std::string& Code, const std::string& Extension) const;
  // A detail file "<name>_<year>.DET" of the dossier or "<name>.DET" of the booklet folders; "#VIDE" when none.
  std::string RechercherFichierDetail(const std::string& NomDetail) const;
  // The detail files "<state>_DET1-1" .. "<state>_DET10-1" of a state ("#" left out of its name), each
  // written after Sortie; a repeated form's occurrence 0 counts 1.
  void GenererFichiersDetail(const std::string& CodeFormulaire, const std::string& NomEtat, char Repetition,
                             int32_t Occurrence, int32_t& NbZones, int32_t& NbSegments, std::string& Sortie);
  // The zones of a detail file (its path, or the form's own file when empty), Sortie emptied first: per line,
  // numbered from 1, every filled column and every computed field of the state's layout that is one of its
  // natures. Zones, when given, receives "<zone>;<form>;<file index>" per mapping row of the state at the
  // first zone. A "°nnn" in the file name is the file's index and makes the state "#". A state without mapping
  // rows writes nothing; a missing file or a value of a date zone that is no date raises EGestion.
  void GenererEtatDetailModifiable(const std::string& FichierDetail, const std::string& CodeFormulaire,
                                   std::string& Sortie, TStringList* Zones, int32_t& NbSegments, int32_t& NbZones,
                                   int32_t Occurrence);
  // The element list "code=value;suffix" of a composite zone of the current detail line, with its checks.
  std::string ListerZonesComposeesDetail(const std::string& CodeEtat, const std::string& CodeZone);
  // An operand of a computed field of a detail line: the line's value of that name, or the field of that name
  // computed first and kept with the line; 0 for anything else or a value that is no number.
  double EvaluateurFormuleSurErreurConversion(const std::string& Operande);

  // ---- Detail statements computed from the books --------------------------------------------------------------------
  // The state's detail statement computed into TMP_EDITDFC by the booklet's detail engine over the run's
  // groupings (two years for "DG04"), then its filled values sent as zones numbered by line; false (Sortie
  // empty) after the warning "Arrêt de la génération des états EDI-TDFC !" when the computation failed; the wait
  // window tells "Patientez génération de l'état <form>..." while the zones are written.
  bool GenererEtatDetail(const std::string& CodeEtat, const std::string& CodeFormulaire, std::string& Sortie,
                         int32_t& NbSegments, int32_t& NbZones);
  // False on any failure of the engine (the grouping table missing included).
  bool CalculerEtatDetail(const std::string& CodeEtat);
  // The zones of every row of TMP_EDITDFC; a row without a filled value takes no line number. A column the
  // mapping names that the table lacks raises.
  void EcrireEtatDetail(const std::string& CodeFormulaire, int32_t& NbZones, std::string& Sortie, int32_t& NbSegments);

  // ---- Free-text annexes ---------------------------------------------------------------------------------------------
  // The annex's rich-text file ("<code>-1.Cmt", "<code>.Cmt" for the "BIC_RMC_" and "AGB_RMC" annexes) of the
  // dossier, the personal booklet folder or the statements folders; empty when none.
  std::string FichierAnnexeLibre(const std::string& CodeAnnexe) const;
  // The annex as FTX zones (form ANNEXLIB01 zone AD, form OG04 zone AA for "OG04"), one per non-blank line
  // numbered from 1 with IndiceAnnexe as occurrence, then the zones of the annex state with that forced
  // occurrence; ListeEtatTransmis holds the annex state only afterwards. No file: nothing. An annex that
  // writes nothing gives its index back (IndiceAnnexe - 1).
  void GenererAnnexeLibre(int32_t& NbZones, int32_t& NbSegments, std::string& Sortie, const std::string& CodeAnnexe,
                          int32_t& IndiceAnnexe);
  // Computes the groupings the lines name in "[...#R...]" references (each once); the engine's errors in
  // ErreursCalcul, shown in the error list window ("Contrôles") before the annex is written with what was computed.
  void CalculerRegroupementsTexte(const TStringList& Lignes);
  // The line with each "[...]" replaced by its value; a reference without value, or left open, stays.
  std::string RemplacerReferencesTexte(const std::string& Ligne);
  // "[key#R]", "[column;key#R]" a computed value, "[name]" a dossier item; a second suffix letter "C" or "L"
  // gives a date. Unknown: the reference itself.
  std::string ValeurReferenceTexte(const std::string& Reference);

  // ---- Group declarations -------------------------------------------------------------------------------------------
  // The applications a member dossier is opened for (those of the window's dossier).
  TAppli ApplicationsDossier = {aCompta};
  // Opens the dossier of the open firm for ApplicationsDossier, as a batch run opens it; raises on failure.
  void OuvrirDossierEDI(const std::string& Code);
  // Cible emptied, then every entry of Source moved to it; Source ends empty.
  static void TransfererEtats(TListeEtats& Source, TListeEtats& Cible);
  // The head of the open dossier's tax group: the dossier itself when it heads it, else its DOS_GRP_MERE;
  // empty when it has no row or is not fiscally integrated.
  static std::string CodeDossierTeteGroupe();
  // The copies of one group form after Sortie: each dossier of the head's group (the head's own row included,
  // in the database's order; the members not fiscally integrated left out for most forms), each member typed
  // by hand in the head's dossier, numbered "0001" upward without gaps, then the head copy "9999" for the forms
  // that have one. ListeEtatTransmis and the open dossier are the caller's again on return, also when a member
  // fails to open or a write raises (the error then goes on).
  void GenererEtatsGroupe(int32_t& NbZones, int32_t& NbSegments, std::string& Sortie, const std::string& CodeBase,
                          const std::string& CodeTete);
  // The same for form 2058-ES: the leaving members only, and the head copy only when one leaves.
  void GenererEtat2058ES(int32_t& NbZones, int32_t& NbSegments, std::string& Sortie, const std::string& CodeBase,
                         const std::string& CodeTete);

  // ---- The dossier's balance ----------------------------------------------------------------------------------------
  // TMP_TDFCBALANC built with the balance of the exercise and of the one before, the profit and loss lines
  // added when missing, and its codes made twelve digits when they are not all digits of one length (after the
  // user's agreement, Yes by default, unless only the collective lines are irregular). An empty balance or a
  // refused treatment removes "BCG;B;OBCM" from Messages with a warning saying why.
  void PreparerBalanceDossier(TStringList& Messages);
  // The same on TMP_TDFCBALANC as it stands.
  void ControlerBalanceDossier(TStringList& Messages);
  // Every code of TMP_TDFCBALANC made twelve digits (non-digits as "0", cut, completed with "0"), a code
  // already taken replaced by the next free number.
  void RenumeroterComptesBalance();
  // The BALANC message's lines (LIN, the opening position, movements and closing balance in MOA, CPT) and
  // totals (EQN and four MOA), the previous result carried to the first 120 or to the 129 account.
  void GenererBalance(int32_t& NbSegments, std::string& Sortie);
  // The form OG01 (OG52 on the agricultural chart) of TMP_BAL_OG, built anew (Sortie emptied first): per root
  // with an amount, numbered by line, its root, label and non-zero amounts.
  void GenererBalanceOGA(int32_t& NbZones, int32_t& NbSegments, std::string& Sortie);

  // ---- Group members typed by hand -----------------------------------------------------------------------------------
  // ListeRegGen and TMP_EDI_TDFC rebuilt from the typed values of the member (LISTE_SOCIETE_MEMBRE and
  // DETAIL_SOC_MEMBRE of the open dossier) for the states named (";" between them), every formula row
  // evaluated.
  void RemplirValeursMembre(int32_t CodeMembre, const std::string& Etats);

  // The checks of the international annex of form 2065 on one simple zone or one element of a composite zone;
  // the answers they depend on are kept for the message.
  void ControlerAnnexeInternationale(const std::string& Etat, const std::string& Zone, const std::string& RegCode,
                                     const std::string& Element, const std::string& Balise,
                                     const std::string& ValeurElement, const std::string& ValeurZone);
  // The annex answers forgotten, as at the start of a message.
  void ReinitialiserAnnexe() { FAnnexe = {}; }

  // ---- The interchange -----------------------------------------------------------------------------------------------
  // The window's sending values: exchange date and time (one value), boxes, the OG attestation choice (0 "DGI",
  // 1 "DGI + Expert-comptable", 2 "Pas d'attestation") and whether it is shown, the initial declaration number,
  // the creation folder and the file, the recipient query's rows (in query order) and the kinds of the file's
  // recipients (one letter each, sorted), the declaration-kind boxes and the group label under "Société mère".
  TDateTime DateEchange = 0;
  bool CheckBoxESSAI = false, CheckBoxPremEnvoi = false, CheckBoxAttestationOG = false, CheckBoxCRMOGA = false,
       CheckBoxCRMECF = false;
  int32_t RadioGroupAttestationOG = 0;
  bool AttestationOGVisible = false;
  // " Certification par l'expert-comptable": "Signé" chosen.
  bool CertificationSignee = false;
  std::string EditNumOrigDeclFiscale, EditCheminCreation, CheminFichier;
  std::vector<TDestinataireTDFC> Destinataires;
  std::string ListeTypeDest;
  bool FiscaleNormale = true, SocieteMembre = false, SocieteTete = false;
  std::string LibelleGroupe;
  // Direct sending (to the tax administration or a management centre) rather than through the EDI partner.
  bool GenerationEnvoiDirect = false;
  // Control mode ("M" all states, "E" one state): the file is written, nothing is logged.
  std::string CtrlEDI;
  // The installation's software identification per route, releases, the firm's DGI approval number, the
  // interchange control reference (ReferenceEmetteur) and the firm's alias (CAB_ALIAS_TEDECO).
  TVersionLogicielTDFC TDTPED, ENTPED, OGAPED, PEDDGI, PEDOGA;
  std::string NumRelease, NumReleaseOGA, NumReleaseEnvoiDirect, NumReleaseEnvoiDirectOGA;
  std::string NumeroAgrementDGIDuCabinet, ReferenceEmetteur, AliasEmetteur;
  // The clock of the message references and of the log rows.
  std::function<TDateTime()> Horloge;
  // The wait window's title and text while a file is written: the window fills them for the time of its wait, a
  // run without window leaves them empty.
  std::function<void(const std::string& Titre)> SurTitreAttente;
  std::function<void(const std::string& Texte)> SurTexteAttente;
  // The message references logged for the file, in writing order; the files written; the reference of a first
  // real sending of an ordinary declaration, kept for the OG attestation.
  std::vector<std::string> ListeNumOrig, ListeFicGen;
  std::string NumOrigineDeclFiscAttOg;
  // A content writer stopped the generation (the file is completed all the same).
  bool Ok = true;

  // The ordered message codes of the file from the transmitted states and the recipient kinds; the dossier's
  // balance prepared when "BCG;B;OBCM" is listed (which may remove it).
  void ConstruireListeMessages(TStringList& Messages);
  // ListeEtatTransmis rebuilt with the states of one message code, taken out of Source.
  void SelectionnerEtatsMessage(const std::string& Code, TListeEtats& Source);
  static bool ContientUnCaractere(const std::string& Lettres, const std::string& Texte);
  void AjouterEtatAttestationOG();
  void AjouterEtatCompteRenduMission();
  void AjouterEtatExamenConformite();
  static void CopierEtats(const TListeEtats& Source, TListeEtats& Cible);
  // The print, detail and free-text states moved from ListeEtatTransmis to Libres.
  void SeparerEtatsLibres(TListeEtats& Libres);
  void RetirerEtatsRemplacesParDetail();
  static void AjusterPages2072(TListeEtats& Etats);
  static void AjusterOccurrences2258(TListeEtats& Etats);
  // The dossier heads a fiscally integrated group.
  static bool TeteGroupeIntegre();

  // The message header through the EDI partner, or of a direct sending; NbSegments set to 0 and counting
  // every segment written, UNH included. The recipients' log rows are written as their NAD is (not in
  // control mode).
  void GenererEnteteMessage(int32_t NumeroMessage, int32_t& NbSegments, std::string& Sortie,
                            const std::string& TypeMessage, const std::string& CodeMessage);
  void GenererEnteteMessageDirect(int32_t NumeroMessage, int32_t& NbSegments, std::string& Sortie,
                                  const std::string& TypeMessage, const std::string& CodeMessage);
  // The opening of either header: UNH and the common segments, the declarant and the initial declaration
  // (through the partner only), the message's reference kept; the log row of its sending, numbered by it.
  TLigneJournalEDI OuvrirMessage(int32_t NumeroMessage, int32_t& NbSegments, std::string& Sortie,
                                 const std::string& TypeMessage, const std::string& CodeMessage, bool Direct);
  // The type, digits of the clock, the dossier code and the control reference, 35 characters at most.
  std::string ConstruireReferenceMessage(const std::string& TypeMessage) const;
  static bool DestinataireConcerne(const std::string& Type, const std::string& TypeMessage,
                                   const std::string& CodeMessage);
  // The AUTACK group of a direct sending to the tax administration (NbSegments 0 on entry).
  void GenererAUTACK(int32_t& NbSegments, std::string& Sortie) const;
  // Starts the securing program of the programs folder on the file, without waiting; a missing program raises
  // "Programme "%s" non trouvé !". Its argument list holds the enciphered connection text: it is never traced.
  static void SecuriserFichier(const std::string& Fichier);
  static std::function<void(const std::vector<std::string>&)> LancerProgramme;
  static constexpr const char* ProgrammeSecurisation = "MrvSecurisation.Exe";

  // The file CheminFichier written whole (Latin-1, one line), closed also when a step raises.
  void GenererFichierEDITDFC();
  // "UNA:+,? '" and UNB of the route, with their control messages.
  std::string GenererEnteteEchange(const std::string& Reference);
  std::string GenererEnteteGroupe(const std::string& TypeMessage, int32_t NumeroGroupe) const;

private:
  struct TReponsesAnnexe {
    std::string II1, II2, II3, II5, SirenII2, SirenII3, EntiteDesignee, TeteGroupe, FormeTete, NomTete, PaysTete,
        SirenTete, NifTete, DPP1, DPP4, PaysCourant;
    TStringList SirenEnAttente;
  };
  TReponsesAnnexe FAnnexe;
  // The value and tag of the zone being written (read by the annex checks of a composite zone).
  std::string FValeurZoneEnCours, FBaliseEnCours;
  // The zone writer's occurrence, identity flag, switch of the annex checks and examined composite zones.
  int32_t FIdx = 0;
  bool FIdentite = true;
  bool FControleAnnexe = true;
  std::set<std::string> FCompositesExamines;
  std::set<std::string> FNegatifs;
  bool FNegatifsCharges = false;
  // The recipient code of a certifying firm other than the user's (dossier parameter PAR_VISA_DIFF_CAB).
  std::string FVisaDiffCab;
  void ControlerIdentifiant(const std::string& Code, const std::string& Valeur);
  // Runs the copies with the transmitted entries set aside, and restores them and the open dossier after.
  void ParcourirGroupe(const std::function<void()>& Copies);
  // The current detail line (code and value, columns first, then computed fields), the computed fields of the
  // state being written (code and rule), those being computed, and the natures written for the line.
  std::vector<std::pair<std::string, std::string>> FInfosLigne, FChampsDetail;
  std::set<std::string> FChampsEnCalcul, FNaturesEcrites;
  std::string ValeurLigneDetail(const std::string& Code) const;
  bool ChercherLigneDetail(const std::string& Code, std::string& Valeur) const;
  std::string ListerZonesComposeesTable(const std::string& CodeFormulaire, const std::string& CodeZone, TKELQuery& Ligne,
                                        std::set<std::string>& CompositesEcrits);
  void EcrireZoneDetail(const TLigneParametreTDFC& Ligne, const std::string& Valeur, const std::string& CodeFormulaire,
                        int32_t NumeroLigne, int32_t Occurrence, int32_t& NbZones, int32_t& NbSegments,
                        std::string& Sortie);
  // Code lists: table name (case counts) to label-to-code.
  std::map<std::string, std::map<std::string, std::string>> FListes;
  std::map<std::string, std::string> FPays;
  bool FPaysCharges = false;
  int32_t FLecturesListes = 0;
  std::set<std::string> FEnEvaluation;
  void ChargerListe(const std::string& Base, const std::string& NomTable, std::map<std::string, std::string>& Liste);
  // The interchange's helpers; the number of the last message reference given.
  mutable long long FDerniereReference = -1;
  TDateTime Maintenant() const;
  bool EnvoiSpecial() const { return CheckBoxAttestationOG || CheckBoxCRMOGA || CheckBoxCRMECF; }
  std::string ReleaseMessage() const;
  void EnteteCommun(int32_t NumeroMessage, int32_t& NbSegments, std::string& Sortie, const std::string& TypeMessage,
                    const std::string& CodeMessage, const std::string& Reference);
  void EcrireDeclarant(int32_t& NbSegments, std::string& Sortie, const std::string& CodeMessage, bool NafAvecValeur);
  void EcrireDeclarationInitiale(int32_t& NbSegments, std::string& Sortie, const std::string& CodeMessage,
                                 const std::string& Reference);
  void PreparerJournal(TLigneJournalEDI& Ligne, const std::string& CodeMessage, const std::string& Reference,
                       bool Direct) const;
  void EnregistrerEnvoiDestinataire(TLigneJournalEDI Ligne, const std::string& Identite) const;
  void EcrireMessageDeclarations(std::string& Corps, int32_t& NbMessages, int32_t& NumeroGroupe, bool& GroupeOuvert,
                                 const std::string& Code);
  void EcrireEtatsLibres(TListeEtats& Libres, std::string& Corps, int32_t& NbZones, int32_t& NbSegments);
};

}  // namespace kel
