// The electronic VAT return file (EDI-TVA) written from the values of the EDI-TVA window, held here without
// widgets: the interchange envelope, the message headers (filer, firm, partner relay, recipients), the zone
// headers, the identification and payment zones, the form zones mapped by the booklet base's zone table
// (PARAMETRE_TDFC of DB_C_PLAQVR) with the consistency controls of each form, the AUTACK group of a direct
// sending, and the filing log rows prepared for the recipients ticked.
//
// Problems found in the data are generation messages (ListeErreursEDI, every one an error that sets
// ErreurFichier): the file is still written whole. A missing dossier row, a form year that cannot be written
// and input/output failures raise EGestion and stop the generation, the file closed.
//
// The window (or the unattended run) fills the public fields before GenererFichierEDITVA, as its controls
// would. The calculated fields of a form are read from its layout pages (the statements folder's sub-folder of
// the VAT layouts' year) and evaluated on the return lines; values given beforehand in ListeCalcul stand for the
// fields of the same code. A head of a single taxable person sends its members' returns in the same message,
// each read from the member's own accounting base. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "edi/JournalEnvoisEDI.h"
#include "edi/SegmentsEDI.h"
#include "foundation/KELTypes.h"

namespace kel {

class TKELDataBase;

// A line of the computed return: reference, text, pre-tax amount, VAT amount (texts; empty when NULL).
struct TLigneRetourTVA {
  std::string Reference, Texte, HT, TVA;
};

class TGenerationEDITVA {
public:
  TGenerationEDITVA();
  ~TGenerationEDITVA();
  TGenerationEDITVA(const TGenerationEDITVA&) = delete;
  TGenerationEDITVA& operator=(const TGenerationEDITVA&) = delete;

  // ---- The window's values -------------------------------------------------------------------------------------
  std::string MaskEditDeclaration;  // "mm/yyyy"
  std::string MaskEditDate;         // "dd/mm/yyyy"
  std::string MaskEditHeure;        // "hh:mm"
  std::string EditRefEmet, EditRefSysteme, EditRefFiscale, EditCodeRegime, EditCheminCreation, EditAnneePerimetre;
  std::string MaskEditDateDebRattachement, MaskEditDateFinRattachement, MaskEditDateRedressement, MaskEditDate3514;
  bool CheckBoxESSAI = false;
  int32_t RadioGroupSIGNE = 0;  // 0 signed, 1 not signed
  bool CheckBoxDestDGI = true, CheckBoxDestOGA = false, CheckBoxRembTVA = false;
  // The recipients' labels "(Envoi direct)" are shown.
  bool DGIEnvoiDirect = false, OGAEnvoiDirect = false;
  // The payment accounts: bank codes (0: none chosen), amounts, boxes of accounts 2 and 3.
  int32_t EditIntBqe1 = 0, EditIntBqe2 = 0, EditIntBqe3 = 0;
  Currency EditMonnaieRestantDu, EditMonnaiePrel2, EditMonnaiePrel3;
  bool CheckBox2ndCpte = false, CheckBox3emeCpte = false;
  // The bank of a refund request ("Compte pour la demande de remboursement"), 0 when not ticked.
  int32_t BanqueRemboursement = 0;

  // ---- The return's kind ------------------------------------------------------------------------------------------
  int32_t AnneeGen = 0, MoisGen = 0, Assujetti = 0;
  bool PerimetreAssujettiUnique = false, AcompteTVA = false, GroupeTVA = false;
  std::string RegimeTVA;
  bool RbtTVA = false, DeclarationTIC = false;
  // The return's margin-scheme lines carry VAT (the window's initialisation finds it).
  bool ExisteRefCa3Marge = false;
  bool GenerationRbtTVA = false, Generation3310MAU = false, GenerationTIC = false;
  int32_t CptFormulaire3310MAU = 0;
  bool IncrementerCptFormulaire3310MAU = false;
  bool AnnexeTVA = false;  // the dossier setting PAR_ANNEXE_TVA

  // ---- Sending identification ---------------------------------------------------------------------------------
  std::string NOM_EDITEUR_TDFC, NOM_LOGICIEL, VERSION_LOG, NUMERO_AGREMENT_TDFC;
  std::string CAB_AGREMENT_DGI, AliasTDFC;
  std::string DGIDossier, OGADossier, OGANumAdh;
  int32_t PartenaireEDI = 0;  // PAR_INFO_TRANS
  std::string NomFic;         // the dossier's folder name
  std::string RepertoireTemporaire;
  bool EnvoieAuto = false;
  int32_t MillesimeLiasseTVAEncours = 0;
  std::string NomDB = "DB_D_COMPTA";

  // ---- Results --------------------------------------------------------------------------------------------------
  TListeMessagesEDI ListeErreursEDI;
  bool ErreurFichier = false;
  std::vector<std::string> ErreursAuto;  // the first labels, in an unattended run
  std::vector<std::string> ListeFicGen;
  // The log rows prepared for the recipients (empty GET_NUM: not prepared).
  TLigneJournalEDI RequeteValidation, RequeteValidationDGI, RequeteValidationOGA, RequeteValidationRbt;
  Currency MttFG, MttDN;
  std::map<std::string, std::string> ListeVersionCerfas;
  // Calculated fields given by the caller, code and value; during a form's zones it also holds the fields of
  // the form's layout pages, evaluated, and is given back as it was afterwards.
  std::map<std::string, std::string> ListeCalcul;
  // The clock of the file names and message references.
  std::function<TDateTime()> Horloge;
  // The wait window's title and text as the generation goes (left empty when unattended: nothing is shown).
  std::function<void(const std::string& Titre)> SurTitreAttente;
  std::function<void(const std::string& Texte)> SurTexteAttente;

  // ---- Generation ------------------------------------------------------------------------------------------------
  void GenererFichierEDITVA(bool SeulementRemboursement);
  void EcrireEnteteInterchange(TFichierEDI& Fichier, bool SeulementRemboursement);
  void EcrireEnteteMessageTVA(TFichierEDI& Fichier, int32_t& NumeroMessage, const std::string& Reference,
                              int32_t& NbSegments);
  std::string ReferenceMessage();
  std::string GenererMessageAUTACK(int32_t NumeroGroupe);
  void EcrireEnteteZone(TFichierEDI& Fichier, int32_t& NumeroSequence, int32_t& NbSegments,
                        const std::string& CodeFormulaire, const std::string& CodeZone, const std::string& Balise,
                        const std::string& Reference);
  std::string ReferencePaiement();
  void AjouterMessageEDI(const std::string& CodeTDFC, const std::string& CodeZone, TTypeMessageEDI Type,
                         const std::string& Libelle2, const std::string& Libelle1, const std::string& Valeur);
  void AjouterMessageCourt(const std::string& Valeur, const std::string& Libelle1, TTypeMessageEDI Type);
  void EcrireIdentificationDeclarant(TFichierEDI& Fichier, int32_t& NumeroSequence, int32_t& NbSegments);
  std::string DeterminerFormulaireTVA() const;
  void EcrireDeclarationTVA(TFichierEDI& Fichier, int32_t& NumeroSequence, const std::string& CodeDossierMembre,
                            bool& Neant, int32_t& NbSegments);
  std::string ValeurZoneTVA(const std::string& Nature, const std::string& Reference) const;
  std::string ValeurCaseTVA(const std::string& Case) const;
  // The form family of a form or page code ("3310CA3G", "3310CA3", ...; "3517DDR" for both refund forms).
  static std::string FamilleFormulaireTVA(const std::string& Code);

  // The return lines of the declared month, loaded by EcrireDeclarationTVA.
  std::vector<TLigneRetourTVA> ListeReg;
  std::string CerfaGen, CerfaLib;

private:
  TDateTime FDateEchange = 0;
  // The formulas of the fields read from the layout pages, and the fields being evaluated (a field that
  // comes back to itself counts 0).
  std::map<std::string, std::string> FFormules;
  std::set<std::string> FEnCours;
  // The member base read by a member message ("DB_D_EDI3310MAU").
  std::unique_ptr<TKELDataBase> FBaseMembre;
  bool FModeDirect = false;
  // The number of the last message reference given (ReferenceMessage), so that none is given twice.
  long long FDerniereReference = -1;
  // Generation through the window or directly: the file kept open while written.
  void EcrireSegment(TFichierEDI& Fichier, int32_t& NbSegments, const std::string& Segment);
  const TLigneRetourTVA* Ligne(const std::string& Reference) const;
  bool NonNul(const std::string& Case) const;
  Currency Montant(const std::string& Case, bool VideEnZero = true) const;
  bool ZoneNulleAEcrire(const std::string& Reference, const std::string& Nature, const std::string& Famille) const;
  void ChargerLignesRetour();
  void AnneeMoisDeclares(int& Annee, int& Mois) const;
  std::string ComposerZoneComposee(const std::string& Etat, const std::string& Zone, bool& Incomplete,
                                   bool& EstNAD);
  void ListerComposantsZone(const std::string& CodeZone, const std::string& Composee);
  std::string CodeListeEDI(const std::string& Valeur, const std::string& Liste) const;
  void ChargerChampsCalculesTVA(const std::vector<std::string>& Formulaires);
  void ChargerPageFormulaireTVA(const std::string& Fichier, const std::string& Page);
  std::string EvaluerChampCalcule(const std::string& Code);
  void EcrireMembresAssujettiUnique(TFichierEDI& Fichier, int32_t& NumeroSequence, int32_t& NbSegments, int32_t Annee);
  void Controler3514();
  void Controler3519();
  void Controler3517DDR();
  void Controler3517SCA12();
  void ControlerCasesDeclaration(const std::string& Formulaire);
  void ControlerRemboursementLigne26();
  bool DeclarationSansMontant() const;
  void EcrireBanqueRemboursement(TFichierEDI& Fichier, int32_t& NumeroSequence, int32_t& NbSegments,
                                 const std::string& Formulaire);
  void PreparerRequete(TLigneJournalEDI& Ligne, const std::string& Reference, const std::string& TypeDecl, int32_t Annee,
                       int32_t MoisPeriode, const std::string& Chemin, bool PremierEnvoi);
  void IBANBanque(int32_t Code, std::string& Iban, std::string& Bic, std::string& Libelle, std::string& Titulaire) const;
  void ControlerIBAN(const std::string& Iban, const std::string& Bic, const std::string& Libelle);
};

}  // namespace kel
