// The entry-generation interface: every piece of code that creates, loads, changes or deletes an entry holds
// a generator through it. A generator holds one entry at a time; line indexes are 0-based. Results typed
// TErreurEcriture have passed through the generator's error method before they are returned.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "entries/engine/EcritureTypes.h"

namespace kel {

class TThreadBalanceCpt;

class IGenererEcriture {
public:
  virtual ~IGenererEcriture() = default;

  // Properties.
  virtual TEcriture GetEcriture() const = 0;                                   // 1
  virtual TLigneEcriture LLignes(int32_t Index) const = 0;                     // 2
  virtual int32_t GetNbLignes() const = 0;                                     // 3
  virtual bool GetChargementPartiel() const = 0;                               // 4
  virtual Currency GetSolde() const = 0;                                       // 5
  virtual TThreadBalanceCpt* GetThreadBalanceCpt() const = 0;                  // 6
  virtual void SetThreadBalanceCpt(std::unique_ptr<TThreadBalanceCpt> Valeur) = 0;  // 7
  virtual TMethodeErreurEcriture GetMethodeErreurEcriture() const = 0;         // 8
  virtual void SetMethodeErreurEcriture(TMethodeErreurEcriture Valeur) = 0;    // 9
  virtual TSurChargerEcriture GetSurChargerEcriture() const = 0;               // 10
  virtual void SetSurChargerEcriture(TSurChargerEcriture Valeur) = 0;          // 11
  virtual void SetGestionEcartConv(bool Valeur) = 0;                           // 12
  virtual bool GetRazVisasRevCompte() const = 0;                               // 13
  virtual void SetRazVisasRevCompte(bool Valeur) = 0;                          // 14
  virtual void SetBalanceThreadSecondaire(bool Valeur) = 0;                    // 15
  virtual TLigneEcartConv GetLigneEcartConv() const = 0;                       // 16
  virtual bool GetMAJBalance() const = 0;                                      // 17
  virtual void SetMAJBalance(bool Valeur) = 0;                                 // 18
  virtual bool GetControles() const = 0;                                       // 19
  virtual void SetControles(bool Valeur) = 0;                                  // 20
  virtual bool GetAnalytique() const = 0;                                      // 21
  virtual void SetAnalytique(bool Valeur) = 0;                                 // 22
  virtual void SetFaireSynchronisation(bool Valeur) = 0;                       // 23
  virtual void SetImportIN(bool Valeur) = 0;                                   // 24
  virtual void SetAutoriserCreationCptSansFct(bool Valeur) = 0;                // 25
  virtual TNotifyEvent GetSurAvantValiderECRITURE() const = 0;                 // 26
  virtual void SetSurAvantValiderECRITURE(TNotifyEvent Valeur) = 0;            // 27
  virtual TNotifyEvent GetSurAvantValiderLIGNE_ECRITURE() const = 0;           // 28
  virtual void SetSurAvantValiderLIGNE_ECRITURE(TNotifyEvent Valeur) = 0;      // 29

  // Lines held.
  virtual bool IndiceLigneExiste(int32_t IndiceLigne) const = 0;               // 30
  virtual int32_t NumLigneTVA() const = 0;                                     // 31
  virtual Currency MontantLigne(int32_t NumLigne) const = 0;                   // 32
  virtual int32_t NumLigneTiers() const = 0;                                   // 33
  virtual int32_t NumLigneRacineCpt(const std::string& Racine, int32_t Position) const = 0;  // 34
  virtual TErreurEcriture ModifierReglementLigne(int32_t Index, char LeRegl) = 0;            // 35
  virtual TErreurEcriture ModifierEnregLigne(int32_t Index, const TLigneEcriture& EnregLigne) = 0;  // 36

  // Header.
  virtual TErreurEcriture InitEcriture(int32_t EcrAnnee, uint8_t EcrMois, char EcrMon,
                                       const std::string& JnlCode, bool EcrExt, const std::string& EcrRef,
                                       const std::string& EcrGed, TStatutEcriture EcrStatut,
                                       int32_t EcrTypFacture, int32_t EcrEic) = 0;  // 37
  virtual TErreurEcriture ModifierEcriture(int32_t EcrAnnee, uint8_t EcrMois, const std::string& JnlCode,
                                           bool EcrExt, const std::string& EcrRef,
                                           int32_t EcrTypeFacture) = 0;  // 38
  virtual TErreurEcriture ModifierEcriture(int32_t EcrAnnee, uint8_t EcrMois, const std::string& JnlCode,
                                           bool EcrExt, const std::string& EcrRef, const std::string& EcrGed,
                                           int32_t EcrTypeFacture) = 0;  // 39

  // Lines.
  virtual TErreurEcriture InsererEnregLigne(int32_t Index, const TLigneEcriture& EnregLigne) = 0;  // 40
  virtual TErreurEcriture AjouterEnregLigne(const TLigneEcriture& EnregLigne, int32_t IndexInsert = -1) = 0;  // 41
  virtual TErreurEcriture AjouterLigne(uint8_t LeJour, const std::string& LePiece, const std::string& LeFacture,
                                       const std::string& LeLib, const std::string& LeLet, bool LeLetP1,
                                       TDateTime LeRapp, TDateTime LeAnc, Currency LeDebOrg, Currency LeCreOrg,
                                       const std::string& CptCode, int32_t LeFolio, int32_t LeValEcr,
                                       int32_t LeBqeDossier, int32_t LeBqeTiers, char LeRegl,
                                       const std::string& TvaCode, Currency LeQte, const std::string& UnCode,
                                       const std::string& LeCptTrf, const std::string& LeGed, double LeTaux,
                                       TDateTime LeDateTva, const std::string& LeNote, bool LeLetPartiel,
                                       const std::string& LeChampLibre1, const std::string& LeChampLibre2,
                                       Currency LeQte2, const std::string& UnCode2, TDateTime LeDateLet,
                                       const std::string& LeInfosEic, int32_t OrigineAnaLECode) = 0;  // 42
  virtual TErreurEcriture _AjouterLigne(uint8_t LeJour, const std::string& LePiece, const std::string& LeFacture,
                                        const std::string& LeLib, Currency LeDebOrg, Currency LeCreOrg,
                                        const std::string& CptCode, const std::string& TvaCode, double LeTaux,
                                        TDateTime LeDateTva, char LeRegl, Currency LeQte,
                                        const std::string& UnCode, const std::string& LeGed,
                                        const std::string& LeNote, bool LeLetPartiel, Currency LeQte2,
                                        const std::string& UnCode2, const std::string& LeInfosEic) = 0;  // 43
  virtual void AjouterAnalytique(int32_t NumLgn, const std::string& AnaN1, const std::string& AnaN2,
                                 const std::string& AnaN3, const std::string& SecLib, Currency AnaDebOrg,
                                 Currency AnaCreOrg, bool ModeRapide, Currency AnaQte, Currency AnaQte2) = 0;  // 44

  // Ending, cancelling, loading.
  virtual TErreurEcriture Valider(bool MajAutoCollaborateur) = 0;             // 45
  virtual bool AutoriserCreationCompte(const std::string& Compte) = 0;        // 46
  virtual void Annuler() = 0;                                                 // 47
  virtual void ChargerEcriture(int32_t EcrCode, bool RechargementLocal) = 0;  // 48
  virtual void CplmtChgmtEcr() = 0;                                           // 49

  // Due dates and approvals.
  virtual void SupprimerEcheances(int32_t NumLgn) = 0;                        // 50
  virtual void AjouterEcheance(int32_t NumLgn, TDateTime EchDate, Currency EchMontant, int32_t EchValEcr,
                               int32_t EchBqeDossier, int32_t EchBqeTiers, char EchRegl, bool ModeRapide) = 0;  // 51
  virtual void AjouterBAPEcheance(int32_t NumLgn, int32_t NumEcheance, TDateTime DateBAP,
                                  const std::string& Validateur, bool BapAutomatique) = 0;  // 52
  virtual void AjouterBAPLigneEcriture(int32_t NumLgn, TDateTime DateBAP, const std::string& Validateur,
                                       bool BapAutomatique) = 0;  // 53

  virtual void ReinitialiserCache(bool ViderObjetsASynchro) = 0;              // 54
  virtual void ChargerEcriturePartiel(int32_t EcrCode, bool RechargementLocal) = 0;  // 55
  virtual void MethodeErreurEcritureDefaut(TErreurEcriture& ErreurEcriture) = 0;     // 56
  virtual void MajVisasRevCompte() = 0;                                       // 57
  virtual void SupprimerEnregLigne(int32_t NumLgn) = 0;                       // 58
  virtual void ModifierEnregLigneCache(int32_t Index, const TLigneEcriture& Ligne) = 0;  // 59

  // Side records.
  virtual void AjouterRepartTVA(int32_t NumLgn, TTypeTVAEncaissDecaiss TypeTVA, const std::string& Operation,
                                const std::string& CodeTVA, Currency Montant, TDateTime DateTaux,
                                const std::string& OperationIC) = 0;  // 60
  virtual void ValiderRepartTVA(int32_t LeCode, TTypeTVAEncaissDecaiss TypeTVA) = 0;  // 61
  virtual void AjouterUrlEcriture(const std::string& CodeURL, int32_t Code, bool SynchroIVolte) = 0;       // 62
  virtual void AjouterUrlLigneEcriture(const std::string& CodeURL, int32_t Code, bool SynchroIVolte) = 0;  // 63
  virtual void ValiderUrls() = 0;                                             // 64
  virtual void AjouterNoteEcriture(const std::string& CodeNote, int32_t Code) = 0;       // 65
  virtual void AjouterNoteLigneEcriture(const std::string& CodeNote, int32_t Code) = 0;  // 66
  virtual void ValiderNotes() = 0;                                            // 67
  virtual void AjouterGEDEcriture(const std::string& CodeGED, int32_t Code, bool SynchroIVolte) = 0;       // 68
  virtual void AjouterGEDLigneEcriture(const std::string& CodeGED, int32_t Code, bool SynchroIVolte) = 0;  // 69
  virtual void ValiderLiensGED() = 0;                                         // 70
  virtual void AjouterInfosEcriture(int32_t CodeECR, int32_t NFec, uint16_t AVa, uint16_t MVa, uint16_t JVa,
                                    uint16_t ASa, uint16_t MSa, uint16_t JSa, uint16_t AnneeDuJour,
                                    uint16_t MoisDuJour, uint16_t JourDuJour, const std::string& CollVal,
                                    const std::string& CollSai, const std::string& CodeCollaborateurEnCours) = 0;  // 71
  virtual void ValiderInfosEcriture() = 0;                                    // 72
  virtual std::string AjouterLettrage(const std::string& Compte, const TDictionnaireLeCodeDateLet& ListeLeCode,
                                      const std::string& CodeLettrage, bool LettragePartiel) = 0;  // 73
  virtual void SupprimerLettrage(const std::string& CptCode, const std::string& LeLet) = 0;  // 74
  virtual void MAJParametrageAnalytique() = 0;                                // 75
  virtual Currency ObtenirSoldePivot() = 0;                                   // 76
  virtual bool ControlerComptesSupervises(int32_t EcrCode, bool Afficher) = 0;  // 77
  virtual void CreerListeAnalytique(int32_t NumLgn) = 0;                      // 78
  virtual void AjouterStatutPA(const TLigneStatutPA& LignePa) = 0;            // 79
};

}  // namespace kel
