// The boxes of the official VAT return forms as the rest of the system reads them: the box lists by role and
// form type, the box labels, the conversion of the former CA3 line codes and the membership test of a box in a
// ";" list (LignesCerfaTVA.cpp); the declared VAT read back from the stored returns, the tests on a stored
// return, the header values of a return page, the tax office's address and the label of the paid-leave
// instalment (DeclarationsTVA.cpp).
//
// A box list is a text of box codes separated by ";". The list routines write their output for the form type
// given (ttvaNull: the dossier's), or for the dossier's form type when they take none; a role that a form does
// not have leaves the output as the caller passed it (marked "unchanged" below) or empties it ("empty").
// A regular return is a CERFA_TVA row neither instalment nor group, of an ordinary or member taxable person.
// Stateless; values reach SQL as literals. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "vat/common/OutilsTVA.h"

namespace kel {

class TMemTable;

// A former CA3 line code and its current code.
struct TModifRefCa3 {
  const char* Ancien;
  const char* Nouveau;
};

// ---- Box lists by role -------------------------------------------------------------------------------------
// For the given form type (ttvaNull: the dossier's).
void LignesCerfaOperations(std::string& Lignes, TTypeTVA Type = TTypeTVA::ttvaNull);
void LignesCerfaTVABrute(std::string& Lignes, TTypeTVA Type = TTypeTVA::ttvaNull);
void LignesCerfaTVADeductible(std::string& Lignes, TTypeTVA Type = TTypeTVA::ttvaNull);
void LigneCerfaCreditAnterieur(std::string& Lignes, TTypeTVA Type = TTypeTVA::ttvaNull);
void LigneCerfaTVAAReverser(std::string& Lignes, TTypeTVA Type = TTypeTVA::ttvaNull);
void LigneCerfaRemboursementCredit(std::string& Lignes, TTypeTVA Type = TTypeTVA::ttvaNull);
void LignesCerfaTaxesZ(std::string& Lignes, TTypeTVA Type = TTypeTVA::ttvaNull);
void LignesCerfaTaxesX(std::string& Lignes, TTypeTVA Type = TTypeTVA::ttvaNull);
void LignesCerfaAnnexe(std::string& Lignes, TTypeTVA Type = TTypeTVA::ttvaNull);
void LignesCerfaSommesAImputer(std::string& Lignes, TTypeTVA Type = TTypeTVA::ttvaNull);
void LignesCerfaSommesAAjouter(std::string& Lignes, TTypeTVA Type = TTypeTVA::ttvaNull);
void LigneCerfa48(std::string& Lignes, TTypeTVA Type = TTypeTVA::ttvaNull);                        // CA3, CA12A empty
void LignesCerfaAcomptes(std::string& Lignes, TTypeTVA Type = TTypeTVA::ttvaNull);                 // CA3 empty
void LigneCerfaRemboursementProvisionnel(std::string& Lignes, TTypeTVA Type = TTypeTVA::ttvaNull);  // CA3, CA12A empty
void LigneCerfaTaxesAssimilees(std::string& Lignes, TTypeTVA Type = TTypeTVA::ttvaNull);           // CA12, CA12A empty
// For the dossier's form type.
void LigneCerfaTVAAcquisitionsIntracom(std::string& Lignes);
void LignesCerfaAcquisitionsIntracom(std::string& Lignes);
void LignesCerfaAchatsIntracom(std::string& Lignes);
void LignesCerfaImportations(std::string& Lignes);  // CA12, CA12A unchanged
void LigneCerfa7C(std::string& Lignes);             // CA12, CA12A unchanged
void LigneCerfa24(std::string& Lignes);             // CA12, CA12A unchanged
void LigneCerfaAutreTVAADeduire(std::string& Lignes);
void LignesCerfaOperationsNonImposables(std::string& Lignes);
void LigneCerfaAnciensTaux(std::string& Lignes);
void LigneCerfaCessionsImmobilisations(std::string& Lignes);      // CA3 unchanged
void LignesCerfaAutresOperationsImposables(std::string& Lignes);  // CA3 unchanged
void LignesCerfa23R5(std::string& Lignes);                        // CA12, CA12A unchanged
void LigneCerfaTauxParticulier(std::string& Lignes);              // CA3 unchanged
void LignesCerfaNegativesAdmises(std::string& Lignes);
// True for a CA3 dossier and a box among 35 to 46.
bool EstLigneCerfa35A46(const std::string& Ligne);

// ---- Membership, labels, conversion ---------------------------------------------------------------------------
// The codes of a list (";" between them), each trimmed, the empty ones left out.
std::vector<std::string> CodesDeLaListe(const std::string& Liste);
// The list a box-list routine gives (for that form type, or the dossier's).
std::string ListeLignesCerfa(void (*Lire)(std::string&, TTypeTVA), TTypeTVA Type);
std::string ListeLignesCerfa(void (*Lire)(std::string&));
// False for a code that is blank once trimmed; else ";" + code + ";" occurs in ";" + list + ";".
bool ReferenceDansListe(const std::string& Reference, const std::string& Liste);
// Each code of the list between double quotes, joined by "," (an SQL IN list).
std::string ListeCodesEntreGuillemets(const std::string& Liste);
// Appends the labels ("code - text") of the dossier's form and side (1 or 2; another side appends nothing).
// EGestion "Type de déclaration non géré !" for a form type outside the three.
void ChargerLignesCerfa(int32_t Sens, std::vector<std::string>& Liste);
// The label of the box in that list; empty when absent.
std::string LibelleLigneCerfa(int32_t Sens, const std::string& Ligne);
// The current code of a former CA3 line code; any other code unchanged.
std::string ConvertirLigneCA3(const std::string& Ligne);

// ---- Declared VAT ------------------------------------------------------------------------------------------------
// The declared bases and VAT per month ("yyyy/mm" in CT_DATE), VAT code and rate of the regular returns whose
// first day of the month lies between the two dates: fields CT_DATE, CT_TVA_CODE, CT_HT, CT_TVA, CT_TVA_TAUX, a
// unique index PrimaryKey on CT_DATE;CT_TVA_CODE;CT_TVA_TAUX. The amount of a base is SH_MT_SAISIE when it
// is not NULL (a typed 0 included), else SH_MT_CALC rounded. EGestion "La demande doit concerner soit la
// TVA déductible soit la TVA collectée !" for a side other than 1 or 2.
std::unique_ptr<TMemTable> ObtenirTVADeclaree(int32_t Sens, TDateTime Debut, TDateTime Fin);
// Adds to the caller's accumulators the declared bases and VAT of the regular returns of the exercise up to
// the month (Comparaison 0 "=", 1 "<=", 2 "<"), one VAT code only when given. Same EGestion as above.
void CumulerTVADeclaree(Currency& Base, Currency& TVA, int32_t Annee, int32_t Mois, int32_t Comparaison, int32_t Sens,
                        const std::string& CodeTVA = std::string());

// ---- Tests on stored returns --------------------------------------------------------------------------------------
// The boxes of the TIC annex holding amounts (";" list).
const char* BoitesAnnexeTIC();
bool ExisteMontantNegatifDeclaration(int32_t Annee, int32_t Mois, bool Groupe, int32_t Assujetti,
                                     const std::string& Regime);
bool AucuneDeclarationTVA();
bool AucunAcompteTVA();
bool ExisteAnnexeTIC(int32_t Annee, int32_t Mois, int32_t Assujetti, bool Groupe);
// Kind 0 instalment (box 16), 1 return (box 26, G26 for a group), 2 (box 50), 3 (box 37), 4 instalment
// without amount box: the box above 0 (kinds 0 to 3) and one of the reason boxes ticked "X" (any case).
bool EstRemboursementDemande(int32_t Mois, int32_t Annee, int32_t Genre, int32_t Assujetti, bool Groupe);
bool ExisteMontantLignes62x(int32_t Annee, int32_t Mois, int32_t Assujetti, bool Groupe);
bool DeclarationNeant(int32_t CtCode);
// The instalment amount of a memory table of return lines keyed on its current index by (the 1st of the
// month as "dd/mm/yyyy", LCT_REF, instalment flag) and holding LCT_TVA: kind 0 by the dossier's form, 1 box
// TVA3 (else 3514_MONTANT), 2 box 02 less box 03 (0 when negative).
Currency MontantAcompteDeclare(TMemTable& Lignes, int32_t Annee, int32_t Mois, int32_t Genre);

// ---- Return pages ----------------------------------------------------------------------------------------------------
// The lines "box=value" of the header of the pages of the return Annee/Mois (the list cleared first).
void ChargerEnteteDeclarationTVA(int32_t Annee, int32_t Mois, std::vector<std::string>& Liste, bool AvecIdentification,
                                 bool Groupe, bool Acompte);
// The tax office of the dossier (PAR_ID_CDI in DESTINATAIRE of the firm's commons): name, street, complement,
// postcode and town. Left as they were when there is none.
void LireAdresseCDI(std::string& Nom, std::string& Rue, std::string& Complement, std::string& Ville);
// The label of the paid-leave instalment box from the VAT amount V, the credit to carry C and the total T.
void LibelleAcompteCongesPayes(int32_t Mois, int32_t Annee, std::string& Libelle, Currency MontantTVA,
                               Currency CreditAReporter, Currency TotalAPayer);

}  // namespace kel
