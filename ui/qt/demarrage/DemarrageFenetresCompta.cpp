#include "ui/qt/demarrage/DemarrageFenetresCompta.h"
#include "ui/AideEnLigne.h"
#include "ui/qt/demarrage/ContrepartieFacturesReglement.h"

#include "accounting/analytic/qt/E_EditionSectionAna.h"
#include "booklet/engine/U_RecupDetails.h"
#include "booklet/qt/U_FormAssistantIA.h"
#include "booklet/qt/U_FormModifEtatDetail.h"
#include "booklet/qt/U_FormVisuDetail.h"
#include "booklet/screen/U_LancementsChoixEnch.h"
#include "booklet/screen/qt/U_FormChoixEnch.h"
#include "revision/annualfile/MajGEDMulti.h"
#include "revision/controls/qt/F_ControleBalance.h"
#include "revision/controls/qt/F_InitialisationRevision.h"
#include "revision/controls/qt/F_RevGLMultiFenetrage.h"
#include "revision/dashboard/qt/InstallationTableauDeBord.h"
#include "accounting/analytic/qt/F_RevAnalytique.h"
#include "accounting/balances/qt/F_SelectEditionBalance.h"
#include "accounting/ledgers/qt/F_EditionJournaux.h"
#include "accounting/ledgers/qt/IQRBalanceAgee.h"
#include "accounting/ledgers/qt/IQRBalanceComparative.h"
#include "accounting/ledgers/qt/IQREcheancier.h"
#include "accounting/ledgers/qt/IQRBalanceRegroupement.h"
#include "accounting/ledgers/qt/F_EditionBudget.h"
#include "accounting/ledgers/qt/IQREditionsListes.h"
#include "accounting/lettering/InstallationLettrage.h"
#include "accounting/lettering/LettrageAutomatique.h"
#include "accounting/lettering/qt/F_LibAbrgCptFrq.h"
#include "accounting/bank/ExportKELBanque.h"
#include "accounting/margins/qt/F_AnalyseMarges.h"
#include "accounting/reconciliation/qt/F_RappBanque.h"
#include "accounting/reconciliation/qt/F_SelectRappBanque.h"
#include "accounting/reconciliation/qt/InstallationRapprochementQt.h"
#include "assets/card/qt/CadreCompteImmoQt.h"
#include "assets/card/qt/F_SaisieImmobilisations.h"
#include "assets/editions/DetailCessions.h"
#include "assets/editions/qt/IQREditionDotations.h"
#include "assets/engine/U_UtilsImmo.h"
#include "assets/maintenance/qt/IQRSubventions.h"
#include "assets/subsidies/qt/F_SaisieSubventionEquipement.h"
#include "assets/yearend/OutilsCloture.h"
#include "assets/yearend/qt/F_ChoixTypeInventaire.h"
#include "assets/yearend/qt/F_GestionImmoEnCours.h"
#include "assets/yearend/qt/F_ListeSubventionEquipement.h"
#include "assets/yearend/qt/F_MenuImmoOri.h"
#include "data/migration/TMiseAJourBase.h"
#include "dossier/U_UtilsGestion.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/MajBalance.h"
#include "dossier/context/ParametresDossier.h"
#include "dossier/web/IntegrationWebDonnees.h"
#include "entries/forms/qt/RechercheCompteQt.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "entries/forms/FenetresSaisie.h"
#include "entries/forms/qt/E_BordereauRemise.h"
#include "entries/forms/qt/F_GestionBordereau.h"
#include "entries/forms/qt/F_Journal.h"
#include "entries/forms/qt/F_NoteEcriture.h"
#include "entries/forms/OffresORI.h"
#include "entries/forms/qt/F_SaisieEcr.h"
#include "accounting/lettering/qt/F_LettrageManu.h"
#include "entries/forms/qt/F_RechercheSomme.h"
#include "entries/forms/qt/F_SelectionSomme.h"
#include "entries/forms/qt/F_VisuEcr.h"
#include "entries/forms/qt/kelfact/F_SaisieKELFact.h"
#include "entries/windows/qt/F_ChoixMasques.h"
#include "entries/windows/qt/F_VisuEcrHistorique.h"
#include "entries/windows/qt/F_SaisieChampsLibres.h"
#include "entries/windows/qt/F_SaisieEcheance.h"
#include "entries/windows/qt/F_SaisieQuantite.h"
#include "entries/windows/qt/F_SaisieReglement.h"
#include "entries/windows/qt/F_SaisieSimple.h"
#include "entries/windows/EcritureSimple.h"
#include "entries/windows/SaisieEcrGrille.h"
#include "entries/windows/qt/FicheTiersCompteQt.h"
#include "entries/windows/qt/F_Tiers.h"
#include "yearend/spreadings/qt/F_AboRepart_Recap.h"
#include "yearend/spreadings/qt/F_SaisieAboRepart.h"
#include "yearend/corporatetax/qt/F_GestSocMembres.h"
#include "yearend/holdings/qt/F_VMP.h"
#include "yearend/holdings/qt/F_VMP_Saisie.h"
#include "yearend/holdings/qt/IQRVMP.h"
#include "yearend/holdings/qt/OGEVMP.h"
#include "yearend/partners/qt/F_ICCGestInt.h"
#include "yearend/partners/qt/OGEAR.h"
// result allocation
#include "yearend/partners/qt/F_AR_AffectationResultat.h"
#include "yearend/partners/qt/F_AR_EditionDetail.h"
#include "yearend/partners/qt/F_EditionAsCapitalSocial.h"
#include "yearend/partners/qt/OGEICC.h"
#include "yearend/partners/qt/IQREditionsICC.h"
#include "yearend/framework/qt/ControleTravauxInventaire.h"
#include "revision/dashboard/qt/F_ChoixVisuMultipleEcr.h"
#include "yearend/framework/qt/EditionsControleTravauxInventaire.h"
#include "yearend/framework/qt/F_ControleTravauxInventaire.h"
#include "yearend/ori/AppelORIEcriture.h"
#include "yearend/loans/qt/F_AsListeEmprunt.h"
#include "yearend/loans/qt/F_EditionAsEmpruntTableauAmortissement.h"
#include "yearend/leasing/GenerationCreditBail.h"
#include "yearend/leasing/qt/F_AsCreditBail.h"
#include "yearend/leasing/qt/F_AsListeCreditBail.h"
#include "yearend/leasing/qt/F_EditionAsCreditBailEtats.h"
#include "yearend/leasing/qt/GenerateurCreditBail.h"
#include "yearend/loans/qt/GenerateurEmprunts.h"
#include "yearend/periodic/qt/OuvertureListeCharge.h"
#include "yearend/periodic/qt/F_AsChargePeriodique.h"
#include "yearend/periodic/qt/F_AsChargePeriodiqueSaisie.h"
#include "yearend/periodic/SaisieChargePeriodique.h"
#include "yearend/prepaid/qt/OuvertureConstateAvance.h"
#include "yearend/corporatetax/qt/E_EditionDetailISFeuille.h"
// corporate-tax instalments: the forecast prints and the instalments window
#include "yearend/corporatetax/qt/E_EditionISRecapPreviAcompte.h"
#include "yearend/corporatetax/qt/F_ISGestionAcompte.h"
#include "yearend/corporatetax/qt/F_ISReintegDeduc2058A.h"
#include "yearend/corporatetax/tax/RecupAssociesIS.h"
#include "yearend/corporatetax/qt/F_ISCalcul_IS.h"
#include "yearend/corporatetax/qt/OGEIS.h"
#include "edi/qt/F_EDIPAYE.h"
#include "yearend/corporatetax/qt/E_EditionDetailISFeuille2033B.h"
#include "yearend/corporatetax/qt/F_ISEcranSaisie330.h"
#include "yearend/corporatetax/qt/F_ISReintegDeduc2033B.h"
#include "yearend/corporatetax/qt/E_EditionDetailResultatFiscal.h"
#include "yearend/corporatetax/qt/F_ISResultatFiscal.h"
#include "yearend/corporatetax/qt/F_LiaisonExcel.h"
#include "yearend/invoices/qt/OuvertureFactureAvoir.h"
#include "yearend/invoices/qt/F_AsFactureEtAvoir.h"
#include "yearend/invoices/qt/F_AsFactureEtAvoirSaisie.h"
#include "accounting/analytic/qt/FrameSaisieAnaOri.h"
#include "yearend/mixedcharges/qt/F_EditionTransfertCharge.h"
#include "yearend/mixedcharges/qt/F_TCTransfertCharges.h"
#include "yearend/bankcharges/qt/F_AsAgiosAPayer.h"
#include "yearend/bankcharges/qt/F_AsAgiosAPayerSaisie.h"
#include "yearend/bankcharges/qt/OGEAAP.h"
#include "platformlink/avancement/U_AvancementCompta.h"
#include "reports/ui/U_EditionsUI.h"
#include "dossier/admin/qt/F_Cabinet.h"
#include "dossier/admin/qt/F_Dossier.h"
#include "dossier/admin/qt/F_ParamCabinet.h"
#include "reports/ui/U_FormProgression.h"
#include "ui/qt/AffichageListeErreursQt.h"
#include "ui/qt/DialogueQt.h"
#include "ui/qt/FenetresErreurInattendue.h"
#include "ui/qt/IconesTheme.h"
#include "ui/qt/MoteurEtatTexteQt.h"
#include "data/migration/qt/FinApplicationQt.h"
#include "data/migration/qt/TFormMajFillon2011.h"
#include "dossier/admin/qt/F_Configuration.h"
#include "dossier/admin/qt/F_ParamDossier.h"
#include "entries/assistants/qt/FenetresAssistants.h"
#include "yearend/ori/AppelORI.h"
#include "yearend/doubtful/qt/F_AsAvanceEtAcompte.h"
#include "yearend/doubtful/qt/F_AsListeDouteux.h"
#include "yearend/doubtful/qt/F_EditionsCreances.h"
#include "yearend/doubtful/qt/F_EditionAsAvanceEtAcompte.h"
#include "yearend/doubtful/qt/F_RappComptaDouteux.h"
#include "yearend/payrolltax/qt/F_TSAs.h"
#include "yearend/vehicletaxes/qt/F_AsTvts.h"
#include "yearend/fees/qt/F_AsDas2.h"
#include "yearend/fees/qt/F_EditionAsDas2.h"
#include "yearend/vehicletaxes/qt/F_EditionAsTvtsCalcul.h"
#include "yearend/payrolltax/qt/TSDeclarationDetailCalcul.h"
#include "yearend/payrolltax/qt/TSDeclarationEditions.h"
#include "yearend/cet/qt/F_CET.h"
#include "yearend/cet/qt/F_CET_EditionCVAE.h"
#include "yearend/vehicletaxes/qt/F_AsSaisieTvts.h"
#include "yearend/payrollassistants/qt/F_ASPlusPayes.h"
#include "yearend/payrollassistants/qt/F_ASProvCP.h"
#include "yearend/payrollassistants/qt/F_ASRTTComp.h"
#include "yearend/payrollassistants/qt/F_ASRemunAPayer.h"
#include "yearend/payrollassistants/qt/GenerateursPaie.h"
#include "yearend/payrollassistants/qt/IQRAssistantsPaie.h"
#include "yearend/vehicletaxes/qt/OGETVTS.h"
#include "yearend/payrolltax/qt/CSSEditions.h"
#include "yearend/payrolltax/qt/CSSGenerateur.h"
#include "yearend/payrolltax/qt/CSS_ContribSocialeSolidarite.h"
#include "yearend/payrolltax/qt/FCGenerateur.h"
#include "yearend/payrolltax/qt/FC_FormationContinue.h"
#include "yearend/reciprocal/qt/F_CptReciproque.h"
#include "yearend/reciprocal/qt/IQRComptesReciproques.h"
#include "yearend/socialcharges/qt/F_ControleCharges.h"
#include "yearend/socialcharges/qt/IQRChargesSociales.h"
#include "yearend/stocks/qt/F_ASSaisieStocks.h"
#include "yearend/stocks/qt/IQRStocks.h"
#include "yearend/stocks/qt/OGESS.h"
#include "yearend/cashcontrol/qt/F_AsCtrlCaisse.h"
#include "yearend/cashcontrol/qt/IQRControleCaisse.h"
#include "yearend/workinprogress/qt/F_ASTravauxEnCours.h"
#include "yearend/workinprogress/qt/IQRTravauxEnCours.h"
#include "yearend/workinprogress/qt/OGETEC.h"
#include "reports/ui/U_EditionTableau.h"
#include "yearend/bank/qt/F_ASCBCRecap.h"
#include "yearend/bank/qt/OGECBC.h"
#include "yearend/taxepro/qt/OGETP.h"
#include "yearend/taxepro/qt/F_TP_TaxePro.h"
#include "yearend/taxepro/qt/F_EditionTaxePro.h"
#include "yearend/tic/qt/OGETIC.h"
#include "yearend/tvvi/qt/OGETVVI.h"
#include "yearend/tvvi/qt/F_AsTVVISaisie.h"
#include "yearend/tic/qt/F_AsTIC.h"
#include "yearend/financialcharges/qt/OGEFF.h"
// The financial-charges add-back's windows and prints.
#include "yearend/financialcharges/qt/EditionsFraisFi.h"
#include "yearend/financialcharges/qt/F_AsFraisFinancier.h"
#include "yearend/deductions/assistant/qt/F_DPIDPA.h"
#include "yearend/deductions/assistant/qt/IQRDPIDPA.h"
#include "yearend/payrolltax/qt/EditionRapprochementDSN.h"
#include "yearend/payrolltax/qt/F_RapprochementDSN.h"
#include "yearend/payrolltax/qt/TOGEDADS.h"
#include "yearend/payrolltax/qt/ApprentissageEdition.h"
#include "yearend/payrolltax/qt/ApprentissageGenerateur.h"
#include "yearend/payrolltax/qt/ApprentissageSaisie.h"
#include "yearend/payrolltax/qt/EffortConstructionEdition.h"
#include "yearend/payrolltax/qt/EffortConstructionGenerateur.h"
#include "yearend/payrolltax/qt/EffortConstructionSaisie.h"
#include "yearend/payrolltax/qt/TGAPAssistant.h"
#include "yearend/payrolltax/qt/TGAPGenerateur.h"
#include "yearend/partners/Recup2072Detail.h"
#include "yearend/partners/qt/F_ASCapitalSocial.h"
#include "yearend/partners/qt/F_EditionAsEtatAssocies.h"
#include "yearend/partners/qt/F_Saisie2072Adr.h"
#include "yearend/partners/qt/GenerateursAssocies.h"
#include "dossier/admin/qt/F_GestionBanque.h"
#include "accounting/bank/qt/F_KELBanque.h"
#include "accounting/bank/qt/F_KELBanqueSaisie.h"
#include "dossier/DroitsCollaborateur.h"
#include "accounting/qt/F_Compte.h"
#include "accounting/qt/F_ModifCompte.h"
#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "accounting/qt/F_TrfCompte.h"
#include "accounting/qt/IQRPlanComptable.h"
#include "vat/qt/IQRTVA.h"
#include "revision/dashboard/qt/EditionsNotesRevision.h"
#include "revision/dashboard/qt/F_EditionControleBalance.h"
#include "revision/dashboard/qt/F_EditionOriCycles.h"
#include "revision/guide/qt/F_EditionGuideRevision.h"
#include "revision/guide/qt/F_TraitementGuideRev.h"
#include "accounting/analytic/qt/F_SaisieAna.h"
#include "entries/validation/qt/F_ValidationEcritures.h"
#include "ui/qt/menucompta/F_MenuCompta.h"
#include "ui/qt/menucompta/FenetresRevision.h"
#include "revision/qt/AppelEditeurDestNote.h"
#include "revision/qt/F_NotesCompte.h"
#include "revision/ledger/qt/F_RevGrandLivre.h"
#include "revision/workspace/qt/F_Balance.h"
#include "ui/qt/GrandLivreRevision.h"
#include "entries/assistants/RapprochementAssistant.h"
#include "vat/qt/F_AssistantTVA.h"
#include "vat/qt/F_ChoixDateCerfaTVA.h"
#include "vat/qt/F_ControleTVA.h"
#include "vat/qt/F_ControleTVACompte.h"
#include "vat/qt/F_GestionCADebit.h"
#include "vat/qt/F_GestionDUSTVAMoisEnCours.h"
#include "vat/qt/F_SaisieTVABrute.h"
#include "vat/qt/F_TVAEcritureEncais.h"
#include "vat/qt/F_VisuRapprochementTVA.h"
#include "vat/qt/F_TVARepartEncais.h"
#include "vat/qt/F_VisuTVA.h"
#include "edi/qt/F_EDITDFC.h"
#include "edi/qt/F_EDITVA.h"
#include "edi/qt/F_EditionBalanceOG.h"
#include "ui/qt/editeur/EditeurCommentaires.h"
#include "platformlink/qt/F_ListeSocieteQUIB.h"
#include "platformlink/qt/TFormMessageKELQuibClientCom.h"
#include "platformlink/qt/F_ListeDocuments.h"
#include "integration/qt/F_Imports.h"
#include "ui/qt/macro/LecteurMacroQt.h"
#include "dossier/web/qt/F_AccesEntreprise.h"
#include "dossier/web/qt/F_ControlRecupWeb.h"
#include "dossier/web/qt/F_NoteEcr.h"
#include "dossier/web/qt/F_ProgressionRecupEcrWeb.h"
#include "dossier/web/qt/F_RecupEcrWeb.h"

#include <QApplication>
#include <set>
#include <vector>

namespace kel {

namespace {

// The entry tools' windows of the accounting program: the journal master, and the line windows (due dates,
// quantities, analytic split) and the chart chooser that live in libraries above the entry forms.
class TFenetresSaisieCompta : public TFenetresSaisieJournalQt {
public:
  bool Disponible(TFenetre Fenetre) const override {
    switch (Fenetre) {
      case fsChoixCompte:
      case fsSaisieCompte:
      case fsEcheances:
      case fsQuantites:
      case fsAnalytique:
      case fsRepartitionTVAEncaissement:
      case fsTVAEncaissement:
      case fsImmobilisation:
      case fsVisuTVAEncaissement:
        return true;
      default:
        return TFenetresSaisieJournalQt::Disponible(Fenetre);
    }
  }
  // The asset card opened on a new asset preset from the entry line, its number asked first.
  void SaisirImmobilisation(const TImmobilisationProposee& Immobilisation) override {
    SaisirImmobilisationPreremplie(QApplication::activeWindow(), Immobilisation);
  }
  bool RepartirTVAReglement(IGenererEcriture* GenEcr, int32_t NumLgn, int32_t LeCode, TTypeTVAEncaissDecaiss Type,
                            bool RazTmpTVAEncais, bool ValiderAuto) override {
    CreerFiches().CreerFiche(FormTVARepartEncais);
    if (FormTVARepartEncais == nullptr) return false;
    return GenEcr != nullptr
               ? FormTVARepartEncais->AfficherFeuille(*GenEcr, NumLgn, RazTmpTVAEncais, ValiderAuto, Type, false)
               : FormTVARepartEncais->AfficherFeuille(LeCode, RazTmpTVAEncais, ValiderAuto, Type, false);
  }
  bool RepartirTVAReglementFactures(IGenererEcriture& GenEcr, int32_t NumLgn, const std::vector<int32_t>& Factures) override {
    CreerFiches().CreerFiche(FormTVARepartEncais);
    if (FormTVARepartEncais == nullptr) return false;
    FormTVARepartEncais->SetLstLeCodeFacture(Factures);
    const bool fait = FormTVARepartEncais->AfficherFeuille(GenEcr, NumLgn, true, true, TTypeTVAEncaissDecaiss::tedEncaissement, true);
    FormTVARepartEncais->SetLstLeCodeFacture({});
    return fait;
  }
  void VisualiserTVAEcriture(int32_t EcrCode, const std::string& JnlCode) override {
    CreerFiches().CreerFiche(FormVisuTVA);
    if (FormVisuTVA != nullptr) FormVisuTVA->AfficherFeuille(EcrCode, JnlCode, 'E', TTypeTVAEncDec::tedTous);
  }
  bool SelectionnerFacturesReglement(IGenererEcriture* GenEcr, int32_t NumLgn, const TLigneReglementTVAEncais& Ligne,
                                     TTypeTVAEncaissDecaiss Type, TReglementTVAEncais& Resultat) override {
    CreerFiches().CreerFiche(FormTVAEcritureEncais);
    if (FormTVAEcritureEncais == nullptr) return false;
    TFormTVAEcritureEncais& f = *FormTVAEcritureEncais;
    f.Selection().DefinirCochees({}, {});
    const bool ok = GenEcr != nullptr
                        ? f.AfficherFeuille(*GenEcr, NumLgn, Type)
                        : f.AfficherFeuille(Ligne.LeCode, Ligne.DateEcr, Ligne.Monnaie, Ligne.CptCode, Ligne.Solde, Type);
    if (!ok) return false;
    Resultat.FaireLettrage = f.FaireLettrage;
    Resultat.LetPartielEffectue = f.LetPartielEffectue;
    Resultat.SoldeLigneSel = f.SoldeLigneSel;
    Resultat.NumPieceLigne = f.NumPieceLigne;
    Resultat.LibelleLigne = f.LibelleLigne;
    Resultat.LetPartielCode = f.LetPartielCode;
    const std::set<int32_t>& cochees = f.Selection().CocheesN();
    Resultat.Factures.assign(cochees.begin(), cochees.end());
    return true;
  }
  void LettrerReglement(int32_t LeCode, const std::string& LettrePartiel) override {
    CreerFiches().CreerFiche(FormTVAEcritureEncais);
    if (FormTVAEcritureEncais != nullptr) FormTVAEcritureEncais->Lettrer(LeCode, LettrePartiel);
  }
  bool ChoisirCompte(const std::string& Debut, const std::string& Fin, std::string& Compte) override {
    // The chart window is one for the run: the one already on screen is not taken over for a choice.
    if (FormCompte().isVisible()) {
      KelMessageDlg::Afficher("Une fenêtre du plan comptable est déjà ouverte, impossible d'en ouvrir une autre !",
                              mtWarning, mbOKSeul);
      return false;
    }
    std::string code, libelle;
    const bool choisi = Debut.empty() && Fin.empty() ? AfficherPlanComptable(Compte, code, libelle)
                                                     : AfficherPlanComptable(Compte, Debut, Fin, code, libelle);
    if (choisi) Compte = code;
    return choisi;
  }
  // The counterpart asked for and the "?" account of a standard entry: "Sélection de compte", not the chart.
  bool SaisirCompte(std::string& Compte) override {
    TFormSaisieCpt f(QApplication::activeWindow());
    f.EditCompte->setText(QString::fromStdString(Compte));
    if (f.ShowModal() != mrOk) return false;
    const std::string saisi = Trim(f.EditCompte->text().toStdString());
    if (saisi.empty()) return false;
    Compte = saisi;
    return true;
  }
  bool SaisirEcheances(IGenererEcriture& GenEcr, int32_t NumLgn, bool AfficherReglement,
                       TDateTime DateEcheance) override {
    TFormSaisieEcheance f(QApplication::activeWindow());
    f.GenererEcriture = &GenEcr;
    f.NumLgn = NumLgn;
    f.AfficherReglement = AfficherReglement;
    f.DateEcheance = DateEcheance;
    return f.ShowModal() == mrOk;
  }
  bool SaisirQuantites(IGenererEcriture& GenEcr, int32_t NumLgn) override {
    TFormSaisieQuantite f(QApplication::activeWindow());
    f.GenererEcriture = &GenEcr;
    f.NumLgn = NumLgn;
    f.CompteEnCours = GenEcr.LLignes(NumLgn).CPT_CODE;
    return f.ShowModal() == mrOk;
  }
  bool SaisirAnalytique(IGenererEcriture& GenEcr, int32_t IndexLgn, bool SynchronisationAFaire) override {
    // The shared analytic window, without a line to copy its split from.
    return ::kel::SaisirAnalytique(GenEcr, IndexLgn, SynchronisationAFaire, -1);
  }
};

// The analytic frame of the invoices and credit notes' line entry: the year-end cards' one.
class TCadreAnalytiqueFactureOri : public ICadreAnalytiqueFacture {
public:
  explicit TCadreAnalytiqueFactureOri(QWidget* Parent) : FCadre(new TFrameSaisieAnaOri(Parent)) {}
  QWidget* Widget() override { return FCadre; }
  void Afficher(const std::string& N1, const std::string& N2, const std::string& N3, const std::string& CrCode) override {
    FCadre->Afficher(N1, N2, N3, CrCode);
  }
  bool Verifier() override { return FCadre->VerifierSaisieAna(); }
  std::array<std::string, 4> Codes() const override { return {FCadre->FSecN1, FCadre->FSecN2, FCadre->FSecN3, FCadre->FCrCode}; }

private:
  TFrameSaisieAnaOri* FCadre;  // owned by its parent
};

// The automatic lettering splits each lettered settlement's VAT in the distribution window, unseen unless the
// invoices give nothing.
class TRepartitionTVALettrage : public IRepartitionTVAEncDec {
public:
  void DebutLettrage() override {
    TFormTVARepartEncais& f = Fenetre();
    f.FaireRepartDepuisLettrage = true;
    f.ForcerFermer = false;
    f.OublierComptesSansCodeTVA();
  }
  void Repartir(const TRepartitionTVAEncDec& Repartition) override {
    std::vector<int32_t> factures;
    for (const std::string& code : Repartition.Factures) {
      int32_t valeur = 0;
      if (TryStrToInt(code, valeur)) factures.push_back(valeur);
    }
    TFormTVARepartEncais& f = Fenetre();
    f.SetLstLeCodeFacture(factures);
    f.AfficherFeuille(Repartition.LeCode, true, true,
                      Repartition.Encaissement ? TTypeTVAEncaissDecaiss::tedEncaissement
                                               : TTypeTVAEncaissDecaiss::tedDecaissement,
                      Repartition.MultiReglt);
  }
  std::vector<std::string> ComptesSansCodeTVA() const override {
    return FormTVARepartEncais != nullptr ? FormTVARepartEncais->ComptesSansCodeTVA() : std::vector<std::string>{};
  }
  void FinLettrage() override {
    if (FormTVARepartEncais == nullptr) return;
    FormTVARepartEncais->FaireRepartDepuisLettrage = false;
    FormTVARepartEncais->ForcerFermer = false;
    FormTVARepartEncais->SetLstLeCodeFacture({});
    FormTVARepartEncais->OublierComptesSansCodeTVA();
  }

private:
  static TFormTVARepartEncais& Fenetre() {
    CreerFiches().CreerFiche(FormTVARepartEncais);
    if (FormTVARepartEncais == nullptr) throw EGestion("La fenêtre de répartition de la TVA n'a pu être créée.");
    return *FormTVARepartEncais;
  }
};

// The fixed-asset year-end tool, made once through the form registry, for the assistants' launcher and the grid
// entry alike.
TFormMenuImmoOri* MenuImmoOri() {
  static TFormMenuImmoOri* menu = nullptr;
  CreerFiches().CreerFiche(menu);
  return menu;
}

// The spreading form the recap brings, prefilled for a new record.
void PreRemplirSaisieAboRepart(TFormSaisieAboRepart& saisie, const TPreRemplissageAboRepart& P) {
  saisie.FJournal = P.Journal;
  saisie.FTiers = P.Tiers;
  saisie.FMtAboRepart = P.Montant;
  saisie.FDateAboRepart = P.Date;
  saisie.FDaaIdSaisie = P.DaaId;
  saisie.FLibEcr = P.Libelle;
  saisie.FCpt488X = P.Compte488X;
}

// The subscriptions and spreadings recap, made for the call, its spreading form prefilled.
void AfficherRecapAboRepart(const TPreRemplissageAboRepart& P) {
  TFormAboRepart_Recap recap;
  PreRemplirSaisieAboRepart(*recap.FormSaisieAboRepart, P);
  recap.Afficherfeuille();
}

// The year-end assistants of this program opened by their code (the entry forms' year-end menus) go through the
// launcher, which runs the openers registered below. The offers on an entry open, prefilled, the windows this
// program holds: the asset card on a new asset, the investment subsidy card, the entry of a new spreading, the new
// security's creation and the securities movement, the loan form on a new loan, the leasing
// contract form on a new contract; the other assistants by their code.
class TAssistantsORIFenetres : public TAppelORIEcriture {
public:
  void LancerAssistant(TCodeORI Code) override { LancerAssistantORI(Code, '*', "", false); }

protected:
  bool OffreDisponible(TCodeORI Code) const override {
    return Code == coImmobilisation || Code == coSubventionEquipement || Code == coAbonnementRepartition ||
           Code == coVMP || Code == coEmprunt || Code == coAgios || Code == coCreditBail ||
           Code == coLocationFinanciere || TAppelORIEcriture::OffreDisponible(Code);
  }
  void SaisirEmprunt(const TValeursLigneORI& V) override { SaisirEmpruntPrerempli(V.Compte, V.Libelle, V.Date, V.Montant); }
  void SaisirCreditBail(const TValeursLigneORI& V, bool LocationFinanciere) override {
    SaisirCreditBailPrerempli(LocationFinanciere, V.Compte, V.Libelle, V.Date, V.Montant);
  }
  void SaisirImmobilisation(const TValeursImmobilisationORI& V, std::vector<std::string>* Crees) override {
    SaisirImmobilisationPreremplie(QApplication::activeWindow(), V, Crees);
  }
  void SaisirSubvention(const TValeursLigneORI& V) override {
    TFormSaisieSubventionEquipement fiche(QApplication::activeWindow());
    fiche.FSaisieComptable = true;
    fiche.FMontant = V.Montant;
    fiche.FLibelle = V.Libelle;
    fiche.FCompte = V.Compte;
    fiche.FDate = V.Date;
    fiche.AfficherFeuille("");
  }
  // An invoice or credit note to receive or to issue: the line entry of the nature, prefilled from the line,
  // stored on OK.
  void SaisirNonParv(const TValeursNonParvORI& V) override {
    TypeEnregEcriture e = InitialiserNouvelleLigne(ObtenirParamAssistant(V.Nature));
    e.CptHT = V.Compte;
    e.LibelleEcr = V.Libelle;
    e.LibTiers = V.LibelleTiers;
    e.CodeTVA = V.CodeTVA;
    e.TauxTVA = V.TauxTVA;
    e.MtHT = V.MontantHT;
    e.MtTVA = V.MontantTVA;
    e.MtTTC = V.MontantTTC;
    e.EcrCode = V.EcrCode;
    SaisirLigneFactureAvoir(V.Nature, e);
  }
  // An accrued bank charge: its entry window on a new row prefilled from the line.
  void SaisirAgio(const TValeursAgioORI& V) override {
    TFormAsAgiosAPayerSaisie f(QApplication::activeWindow());
    f.FTypeAgio = V.TypeAgio == 0 ? taInteret : taService;
    f.FCompteHT = V.Compte;
    f.FLibelleEcr = V.Libelle;
    f.FMontant = V.Montant;
    f.FTauxTVA = V.TauxTVA;
    f.AfficherFeuille(0);
  }
  // A posted line on a periodic account: its item's entry (or the choice among the account's previous-year
  // items), prefilled from the line.
  void SaisirPeriodique(int32_t Annee, int32_t Mois, const TLigneEcriture& Ligne, bool MontantNonModifiable) override {
    TypeEnregChargePeriodique charge;
    if (ChargePeriodiqueDeLigne(Annee, Mois, -1, Ligne, MontantNonModifiable, charge)) SaisirChargePeriodique(charge);
  }
  // A mixed charge: the label asked, the row made on the line's account, its entry window.
  void SaisirChargeMixte(const std::string& Compte) override { SaisirChargeMixteCompte(Compte); }
  void SaisirRepartition(const TValeursRepartitionORI& V) override {
    TPreRemplissageAboRepart p;
    p.Date = V.Date;
    p.Montant = V.Montant;
    p.Compte488X = V.Compte;
    p.Libelle = V.Libelle;
    p.Journal = V.Journal;
    p.Tiers = V.CompteTiers;
    p.DaaId = V.DaaId;
    // A new spreading (not a subscription) in the entry window the recap brings, which asks its code first.
    TFormAboRepart_Recap recap;
    PreRemplirSaisieAboRepart(*recap.FormSaisieAboRepart, p);
    recap.FormSaisieAboRepart->AfficherFeuille("", false);
  }
  bool CreerTitreVMP(const std::string& Compte) override {
    TFormVMP_Saisie f(QApplication::activeWindow());
    f.FCompteVMP = Compte;
    ExecuterModal(f);
    return !f.FCategorie.empty();
  }
  // The securities assistant takes the movement: recorded at once on the account's only security, its card
  // opened; with several, their list to choose from.
  void EnregistrerMouvementVMP(const TValeursVMPORI& V) override {
    GestionVMPSaisieComptable(V.Compte, V.Libelle, V.Piece, V.Date, V.Debit, V.Credit, V.LeCode);
  }
};

// What the statement entry hands over: the securities movements to the securities assistant, under the
// collaborator's rights on the dossier, and the periodic items of its lines. The other hand-offs open nothing yet.
// The revision ledger's copy of a line into the prepaid and accrued items (class "TFormAsChargeConstateeAvance").
class TAssistantChargeConstateeAvance : public QWidget, public IFormAsChargeConstateeAvance {
public:
  void SaisirChargeConstateeAvance(int32_t Mode, int32_t NumeroEnreg, int32_t LeCode, const std::string& EcrGed) override {
    SaisirChargeConstateeAvanceDeLigne(Mode, NumeroEnreg, LeCode, EcrGed);
  }
};

class TRelaisSaisieReleveFenetres : public IRelaisSaisieReleve {
public:
  bool Autorise(const std::string& Droit) override {
    return AutoriserFonctionDossier(CodeCollaborateur(), Droit, CodeDossierEnCours());
  }
  void GestionVMPSaisieComptable(const std::string& Cpt, const std::string& Lib, int32_t LeCode, Currency Credit, Currency Debit,
                                 TDateTime Date, const std::string& Piece) override {
    ::kel::GestionVMPSaisieComptable(Cpt, Lib, Piece, Date, Debit, Credit, LeCode);
  }
  void OuvrirSaisieImmobilisation(const std::string&, const std::string&, const std::string&, int32_t, Currency, Currency,
                                  TDateTime) override {}
  bool EstComptePeriodique(const std::string& Jnl, const std::string& Cpt) override { return CompteChargeListeJournal(Jnl, Cpt); }
  // The periodic item of the statement line (the one it is linked to first): its entry prefilled; the code of the
  // item stored, the line's own when nothing is offered.
  int32_t Periodique(int32_t Annee, int32_t Mois, bool MontantsVerrouilles, const TLignePeriodique& Ligne, int32_t CperCode) override {
    TLigneEcriture l;
    l.LE_CODE = Ligne.LeCode, l.LE_JOUR = static_cast<uint8_t>(Ligne.Jour), l.LE_LIB = Ligne.Lib, l.CPT_CODE = Ligne.Cpt;
    l.LE_DEB_ORG = Ligne.DebOrg, l.LE_CRE_ORG = Ligne.CreOrg;
    TypeEnregChargePeriodique charge;
    if (!ChargePeriodiqueDeLigne(Annee, Mois, CperCode, l, MontantsVerrouilles, charge)) return CperCode;
    const int32_t code = SaisirChargePeriodique(charge);
    return code == -1 ? CperCode : code;
  }
};

// The openers of the assistants whose windows this program holds: the fixed-asset year-end tool by structure and
// the investment-subsidy list, each made once through the form registry, and, made for the call, the subscriptions
// and spreadings recap, the VAT control, the margin analysis, the bank reconciliation's choice and the vehicle
// taxes, the salary tax, the securities, the advances and deposits, the doubtful receivables' list, the revision guide, the cash
// control, the work in progress, the stocks, the apprenticeship tax, the construction effort, the pollution tax, the fees return; the
// loans' and each leasing type's list. The other assistants open nothing yet.
void EnregistrerOuvreursAssistants() {
  EnregistrerOuvreurORI(coTVA, [](const TLancementORI&) {
    TFormControleTVA f;
    f.AfficherFeuille();
  });
  EnregistrerOuvreurORI(coAnalyseMarges, [](const TLancementORI&) {
    TFormAnalyseMarges f;
    f.AfficherFeuille();
  });
  EnregistrerOuvreurORI(coRappBanque, [](const TLancementORI&) {
    TFormSelectRappBanque f;
    f.AfficherFeuille();
  });
  EnregistrerOuvreurORI(coAbonnementRepartition,
                        [](const TLancementORI&) { AfficherRecapAboRepart(TPreRemplissageAboRepart()); });
  EnregistrerOuvreurORI(coImmobilisation, [](const TLancementORI&) {
    if (TFormMenuImmoOri* menu = MenuImmoOri()) menu->AfficherFeuille(ttStructure);
  });
  EnregistrerOuvreurORI(coSubventionEquipement, [](const TLancementORI&) {
    static TFormListeSubventionEquipement* liste = nullptr;
    CreerFiches().CreerFiche(liste);
    if (liste) liste->AfficherFeuille();
  });
  EnregistrerOuvreurORI(coChargePeriodique, [](const TLancementORI&) { OuvrirListeChargesPeriodiques(false); });
  EnregistrerOuvreurORI(coProduitPeriodique, [](const TLancementORI&) { OuvrirListeChargesPeriodiques(true); });
  EnregistrerOuvreurORI(coChargeConstateeAvance, [](const TLancementORI&) { OuvrirChargesConstateesAvance(0); });
  EnregistrerOuvreurORI(coProduitConstateAvance, [](const TLancementORI&) { OuvrirChargesConstateesAvance(1); });
  EnregistrerOuvreurORI(coChargeAPayer, [](const TLancementORI&) { OuvrirChargesConstateesAvance(2); });
  EnregistrerOuvreurORI(coProduitARecevoir, [](const TLancementORI&) { OuvrirChargesConstateesAvance(3); });
  EnregistrerOuvreurORI(coEmprunt, [](const TLancementORI&) { OuvrirListeEmprunts(); });
  EnregistrerOuvreurORI(coCreditBail, [](const TLancementORI&) { OuvrirListeCreditBail(tfCreditBail); });
  EnregistrerOuvreurORI(coLocationFinanciere, [](const TLancementORI&) { OuvrirListeCreditBail(tfLocationFinanciere); });
  EnregistrerOuvreurORI(coChargeMixte, [](const TLancementORI&) { OuvrirChargesMixtes(); });
  EnregistrerOuvreurORI(coComplBanqueContr, [](const TLancementORI&) {
    TFormASCBCRecap f(QApplication::activeWindow());
    f.AfficherFeuille();
  });
  EnregistrerOuvreurORI(coAgios, [](const TLancementORI&) {
    TFormAsAgiosAPayer f(QApplication::activeWindow());
    f.AfficherFeuille();
  });
  // The financial-charges add-back.
  EnregistrerOuvreurORI(coFraisFinanciers, [](const TLancementORI&) {
    TFormAsFraisFinancier f(QApplication::activeWindow());
    f.AfficherFeuille();
  });
  // The twelve invoices and credit notes natures, one window each; their line entry's analytic frame.
  for (int c = static_cast<int>(coFactureARecevoir); c <= static_cast<int>(coSommeDuesParLesClients); ++c)
    EnregistrerOuvreurORI(static_cast<TCodeORI>(c), [](const TLancementORI& L) { OuvrirFactureAvoir(L.Code); });
  DefinirCadreAnalytiqueFacture([](QWidget* Parent) { return std::make_unique<TCadreAnalytiqueFactureOri>(Parent); });
  EnregistrerOuvreurORI(coVMP, [](const TLancementORI&) { OuvrirAssistantVMP(); });
  EnregistrerOuvreurControleChargesSociales();
  EnregistrerOuvreurCompteReciproque();
  EnregistrerOuvreurORI(coInteretCompteCourant, [](const TLancementORI&) {
    TFormICCGestInt f(QApplication::activeWindow());
    f.AfficherFeuille();
  });
  // The result allocation.
  EnregistrerOuvreurORI(coAffectationResultat, [](const TLancementORI&) {
    TFormAR_AffectationResultat f(QApplication::activeWindow());
    f.AfficherFeuille();
  });
  EnregistrerOuvreurORI(coCaisse, [](const TLancementORI&) {
    TFormAsCtrlCaisse f(QApplication::activeWindow());
    f.AfficherFeuille();
  });
  EnregistrerOuvreurORI(coTravauxEnCours, [](const TLancementORI&) {
    TFormASTravauxEnCours f(QApplication::activeWindow());
    f.AfficherFeuille();
  });
  EnregistrerOuvreurORI(coRapprochementDADS, [](const TLancementORI&) {
    TFormAsRapDads f(QApplication::activeWindow());
    f.AfficherFeuille();
  });
  EnregistrerOuvreurORI(coProvisionsCP, [](const TLancementORI&) {
    TFormASProvCP f(QApplication::activeWindow());
    f.AfficherFeuille();
  });
  EnregistrerOuvreurORI(coProvisionsRTT, [](const TLancementORI&) {
    TFormASRTTComp f(QApplication::activeWindow());
    f.AfficherFeuille();
  });
  EnregistrerOuvreurORI(coPersMieuxRemun, [](const TLancementORI&) {
    TFormASPlusPayes f(QApplication::activeWindow());
    f.AfficherFeuille();
  });
  EnregistrerOuvreurORI(coRemunAPayer, [](const TLancementORI&) {
    TFormASRemunAPayer f(QApplication::activeWindow());
    f.AfficherFeuille();
  });
  EnregistrerOuvreurORI(coTaxeApprentissage, [](const TLancementORI&) {
    TFormTASaisieTaxeApprentissage f(QApplication::activeWindow());
    f.AfficherFeuille();
  });
  EnregistrerOuvreurORI(coEffortConstruction, [](const TLancementORI&) {
    TFormPECP_PartEmpEffortConst f(QApplication::activeWindow());
    f.AfficherFeuille();
  });
  EnregistrerOuvreurORI(coTGAP, [](const TLancementORI&) {
    TFormAsTgap f(QApplication::activeWindow());
    f.AfficherFeuille();
  });
  EnregistrerOuvreurORI(coStocks, [](const TLancementORI&) {
    TFormASSaisieStocks f(QApplication::activeWindow());
    f.AfficherFeuille();
  });
  // The fiscal-result window of the dossier's chart, taxation letter and regime.
  EnregistrerOuvreurORI(coGestionIS, [](const TLancementORI&) {
    QWidget* parent = QApplication::activeWindow();
    switch (ChoixResultatFiscal(PlanReferenceDossier(), ImpositionDossier(), RegimeFiscalDossier())) {
      case TChoixResultatFiscal::cr2036: TFormResultatFisc2036(parent).AfficherFeuille(); break;
      case TChoixResultatFiscal::cr2035: TFormISResultatFisc2035(parent).AfficherFeuille(); break;
      case TChoixResultatFiscal::cr2139B: TFormISResultatFisc2139B(parent).AfficherFeuille(); break;
      case TChoixResultatFiscal::cr2033B: TFormISReintegDeduc2033B(parent).AfficherFeuille(); break;
      case TChoixResultatFiscal::cr2151: TFormISResultatFisc2151(parent).AfficherFeuille(); break;
      case TChoixResultatFiscal::cr2058A: TFormISReintegDeduc2058A(parent).AfficherFeuille(); break;
    }
  });
  // The corporate-tax instalments: their management window, modal.
  EnregistrerOuvreurORI(coAcomptesIS, [](const TLancementORI&) {
    TFormISGestionAcompte f(QApplication::activeWindow());
    ExecuterModal(f);
  });
  // The spreadsheet link: this system has no spreadsheet automation object, its connection says so.
  EnregistrerOuvreurORI(coLiaisonExcel, [](const TLancementORI&) {
    TFormLiaisonExcel f(QApplication::activeWindow());
    f.AfficherFeuille();
  });
  // The territorial economic contribution: its host window over the CFE and CVAE frames.
  EnregistrerOuvreurORI(coCET, [](const TLancementORI&) {
    TFormCET f(QApplication::activeWindow());
    f.ShowModal();
  });
  EnregistrerOuvreurORI(coTVVI, [](const TLancementORI&) {
    TFormAsTVVISaisie f(QApplication::activeWindow());
    f.AfficherFeuille();
  });
  EnregistrerOuvreurORI(coTIC, [](const TLancementORI&) {
    TFormAsTIC f(QApplication::activeWindow());
    f.AfficherFeuille();
  });
  // The business and land tax tool: one window, in the mode of the code launched.
  for (TCodeORI c : {coTaxePro, coTaxeFonciere})
    EnregistrerOuvreurORI(c, [](const TLancementORI& L) {
      TFormTP_TaxePro f(QApplication::activeWindow());
      f.AfficherFeuille(L.Code);
    });
  EnregistrerOuvreurORI(coTVTS, [](const TLancementORI&) {
    TFormAsTvts f;
    f.ShowModal();
  });
  EnregistrerOuvreurORI(coDAS2, [](const TLancementORI&) {
    TFormAsDas2 f(QApplication::activeWindow());
    f.AfficherFeuille();
  });
  // The farming deductions assistant (refused in a revision of N+1).
  EnregistrerOuvreurORI(coDPIDPA, [](const TLancementORI&) {
    TFormDPIDPA f(QApplication::activeWindow());
    f.AfficherFeuille();
  });
  EnregistrerOuvreurORI(coRTSA, [](const TLancementORI&) {
    TFormTSAs f(QApplication::activeWindow());
    f.ShowModal();
  });
  EnregistrerOuvreurORI(coContributionSocialeSolidarite, [](const TLancementORI&) {
    TFormCSS_ContribSocialeSolidarite f(QApplication::activeWindow());
    f.AfficherFeuille();
  });
  // The share capital assistant, from which the partners assistant opens.
  EnregistrerOuvreurORI(coCapitalSocial, [](const TLancementORI&) {
    TFormASCapitalSocial f(QApplication::activeWindow());
    f.AfficherFeuille();
  });
  EnregistrerOuvreurORI(coFormationContinue, [](const TLancementORI&) {
    TFormFC_FormationContinue f(QApplication::activeWindow());
    f.AfficherFeuille();
  });
  // The advances and deposits open from the invoices to issue only: their code in the catalogue opens nothing.
  DefinirOuvertureAvancesAcomptes([](QWidget* Parent) {
    TFormAsAvanceEtAcompte f(Parent);
    f.ShowModal();
  });
  // The doubtful receivables: their list, for the account launched on; the third party card it opens, in the
  // doubtful receivables' mode, hands back the third parties created in it.
  EnregistrerOuvreurORI(coCreancesDouteuses, [](const TLancementORI& L) {
    TFormAsListeDouteux f(QApplication::activeWindow());
    f.AfficherFeuille(L.CptCode, L.EviterCompteRevise);
  });
  DefinirFicheTiersDouteux([](int32_t NumTiers, bool AfficherBoutonGestion, bool ForcerAjout) {
    TFormTiers fiche(QApplication::activeWindow());
    fiche.CreanceDouteuse = true;
    fiche.AfficherFeuille(NumTiers, AfficherBoutonGestion, ForcerAjout, tatDossier);
    return fiche.ListeDernierAjout;
  });
  // The revision guide on the launch's cycle (the revision window's guide page generates it so).
  EnregistrerOuvreurORI(coGuideRev, [](const TLancementORI& L) { LancerGuideRevision(L.Cycle); });
}

// The generators of the inventory-work control whose assistants this program holds below it: the fixed assets,
// the investment subsidies' write-back, the VAT control, the securities, the loans (whose choice of months is
// asked first, in preparation mode, then generated without preview), the vehicle taxes, the stocks, the work in
// progress, the DSN reconciliation's extra-accounting values, the paid-leave and compensatory-rest provisions, the
// remuneration payable, the best-paid persons' values, the share capital with the partners, the crédit-bail and
// location financière contracts (their choice asked first like the loans'), the pollution tax, the apprenticeship tax
// the construction effort, the bank complement to reverse, the financial-charges add-back's extra-accounting values and the
// current-account interest entry.
void EnregistrerGenerateursAssistants() {
  const auto un = [](std::unique_ptr<TORIGenRetour> Retour) {
    std::vector<TResultatGenerationORI> r;
    r.push_back({std::string(), std::move(Retour)});
    return r;
  };
  EnregistrerGenerateurORI(coImmobilisation, [un](bool Ana) { return un(TOGEIMO(Ana).Generer()); });
  EnregistrerGenerateurORI(coSubventionEquipement, [un](bool Ana) { return un(TOGELSE(Ana).Generer()); });
  EnregistrerGenerateurORI(coTVA, [un](bool Ana) { return un(TOGECTVA(Ana).Generer()); });
  EnregistrerGenerateurORI(coVMP, [un](bool Ana) { return un(TOGEVMP(Ana).Generer()); });
  EnregistrerPreparationORI(coEmprunt, [un](bool Ana, const std::string& NumTableTmp) -> TGenerateurORI {
    auto g = std::make_shared<TOGELEMP>(Ana);
    g->Preparer(NumTableTmp);
    return [g, un](bool) { return un(g->Generer()); };
  });
  EnregistrerGenerateurORI(coTVTS, [un](bool Ana) { return un(TOGETVTS(Ana).Generer()); });
  EnregistrerGenerateurORI(coStocks, [un](bool Ana) { return un(TOGESS(Ana).Generer()); });
  EnregistrerGenerateurORI(coCET, [un](bool Ana) { return un(TOGECET(Ana).Generer()); });
  EnregistrerGenerateurORI(coTravauxEnCours, [un](bool Ana) { return un(TOGETEC(Ana).Generer()); });
  // The tax on the market value of buildings books its stored provisions; the consumption taxes the entry of the
  // revision period's declaration.
  EnregistrerGenerateurORI(coTVVI, [un](bool Ana) { return un(TOGETVVI(Ana).Generer()); });
  EnregistrerGenerateurORI(coTIC, [un](bool Ana) { return un(TOGETIC(Ana).Generer()); });
  // The land tax books its "F" establishments.
  EnregistrerGenerateurORI(coTaxeFonciere, [un](bool Ana) { return un(TOGETP(Ana).Generer()); });
  EnregistrerGenerateurORI(coRapprochementDADS, [un](bool Ana) { return un(TOGEDADS(Ana).Generer()); });
  EnregistrerGenerateurORI(coProvisionsCP, [un](bool Ana) { return un(TOGEPCP(Ana).Generer()); });
  EnregistrerGenerateurORI(coProvisionsRTT, [un](bool Ana) { return un(TOGERTTC(Ana).Generer()); });
  EnregistrerGenerateurORI(coRemunAPayer, [un](bool Ana) { return un(TOGERAP(Ana).Generer()); });
  EnregistrerGenerateurORI(coPersMieuxRemun, [un](bool Ana) { return un(TOGEPlusPayes(Ana).Generer()); });
  // The solidarity contribution and the continuing training.
  EnregistrerGenerateurORI(coContributionSocialeSolidarite, [un](bool Ana) { return un(TOGECSS(Ana).Generer()); });
  EnregistrerGenerateurORI(coFormationContinue, [un](bool Ana) { return un(TOGEFC(Ana).Generer()); });
  EnregistrerGenerateurORI(coTGAP, [un](bool Ana) { return un(TOGETGAP(Ana).Generer()); });
  EnregistrerGenerateurORI(coTaxeApprentissage, [un](bool Ana) { return un(TOGESTA(Ana).Generer()); });
  EnregistrerGenerateurORI(coEffortConstruction, [un](bool Ana) { return un(TOGEPEC(Ana).Generer()); });
  // The share capital, then the partners, reported under their own name.
  EnregistrerGenerateurORI(coCapitalSocial, [](bool Ana) {
    std::vector<TResultatGenerationORI> r;
    r.push_back({std::string(), TOGECS(Ana).Generer()});
    r.push_back({"Associés", TOGEASSOCIES(Ana).Generer()});
    return r;
  });
  EnregistrerGenerateurORI(coComplBanqueContr, [un](bool Ana) { return un(TOGECBC(Ana).Generer()); });
  EnregistrerGenerateurORI(coFraisFinanciers, [un](bool Ana) { return un(TOGEFF(Ana).Generer()); });
  EnregistrerGenerateurORI(coAgios, [un](bool Ana) { return un(TOGEAAP(Ana).Generer()); });
  EnregistrerGenerateurORI(coInteretCompteCourant, [un](bool Ana) { return un(TOGEICC(Ana).Generer()); });
  EnregistrerGenerateurORI(coAffectationResultat, [un](bool Ana) { return un(TOGEAR(Ana).Generer()); });
  // The corporate tax: its fiscal result computed and reviewed first; what that preparation says stops it.
  EnregistrerGenerateurORI(coGestionIS, [un](bool Ana) {
    TOGEIS g(Ana);
    std::unique_ptr<TORIGenRetour> preparation = g.Preparer();
    if (preparation && preparation->ListMsgGen && !preparation->ListMsgGen->empty()) return un(std::move(preparation));
    return un(g.Generer());
  });
  for (TTypeFinancement type : {tfCreditBail, tfLocationFinanciere})
    EnregistrerPreparationORI(CodeORIFinancement(type), [un, type](bool Ana, const std::string& NumTableTmp) -> TGenerateurORI {
      auto g = std::make_shared<TOGECBLF>(Ana);
      g->Preparer(NumTableTmp, type);
      return [g, un](bool) { return un(g->Generer()); };
    });
  // "Edition" of the control: the worksheets of every cycle.
  DefinirEditionFeuillesTravailORI([] {
    TFormEditionOriCycles f(QApplication::activeWindow());
    f.AfficherFeuille("", true);
  });
  // The detail actions of the control's printed sheets: the booklet's detail editor.
  DefinirFenetreEditeurDetailCtrlInv([]() -> IFenetreEditeurDetail* { return &FormModifEtatDetail(); });
  // Several entries under one reference: the dashboard's chooser, modal, on the control's period.
  DefinirChoixEcrituresORI([](const std::string& EcrRef, bool PeriodeN) {
    TFormChoixVisuMultipleEcr& choix = FormChoixVisuMultipleEcr();
    choix.Periode_N = PeriodeN;
    choix.AfficherEcrituresMultiple(EcrRef);
  });
}

}  // namespace

void InstallerFenetresCompta() {
  InstallerFenetresQt();
  // F1's online help and the context help, from the reference files beside the program.
  ChargerAidesProgramme(RepertoireExecutable(), true);
  InstallerIconesTheme();
  InstallerAffichageListeErreursQt();
  InstallerFenetresErreurInattendue();
  InstallerEtatTexteQt();
  InstallerEditionsQuickRepUI();
  InstallerFormProgression();
  InstallerEditeurCommentaires();
  InstallerLecteurMacroQt();
  InstallerFenetreConfiguration();
  // The main window's "Cabinet": the firm record, whose "&Paramètres..." opens the firm's accounting parameters.
  DefinirFicheCabinet([] {
    TCabinet cabinet;
    cabinet.SetSurParametrage([] {
      TFormParamCabinet parametres;
      parametres.ShowModal();
    });
    cabinet.Executer();
  });
  InstallerDialogueMajFillon2011Qt();
  // Another program updating a base this one opens: once its holder is named, the program ends.
  InstallerFinApplicationQt();

  // What the batch run installs too: bases brought to their version, the fixed-asset module, the progress
  // table fed at the dossier close, the web work brought back at the dossier opening.
  InstallerMiseAJourBase();
  InstallerServicesImmo();
  // The partners of the tax-credit detail statements, which the detail-statement editor creates by class name.
  EnregistrerRecuperationsAssociesIS();
  // ... and the 2072 partner and building details.
  EnregistrerRecuperations2072Detail();
  // ... and the fixed-asset disposal and asset details of the tax forms.
  EnregistrerEtapesDetailImmo();
  // ... and the booklet's own data-fetch and check steps its definitions name.
  EnregistrerCommandesPlaquette();
  // The corporate-tax window's EDI payment of the balance, and of an instalment.
  DefinirOuvrirPaiementEDIIS([](QWidget* Parent, const TPaiementEDIIS& P) {
    TFormEDIPAYE edi(Parent);
    edi.TypGen = P.TypGen;
    edi.NumAc = P.NumAc;
    edi.APayer = P.APayer;
    edi.DateGen = P.DateGen;
    edi.DateDeb = P.DateDeb;
    edi.DateFin = P.DateFin;
    edi.MilEtat = P.Millesime;
    edi.AfficherFeuilleEDIPAYE();
  });
  // The asset card's "..." of the linked vehicle: the passenger-vehicle record window on the card's vehicle.
  DefinirChoixVehiculeImmo([](QWidget* Parent, int32_t& Vehicule) {
    TFormAsSaisieTvts f(Parent);
    f.Vehicule = Vehicule;
    if (!f.AfficherFeuille()) return false;
    Vehicule = f.Vehicule;
    return true;
  });
  // The leasing contract's "..." of its passenger car: the same window.
  DefinirChoixVehiculeCreditBail([](QWidget* Parent, int32_t& Vehicule) {
    TFormAsSaisieTvts f(Parent);
    f.Vehicule = Vehicule;
    if (!f.AfficherFeuille()) return false;
    Vehicule = f.Vehicule;
    return true;
  });
  // The chart's windows choose entry masks in the standard entries' chooser, which also adds, changes and deletes them.
  DefinirChoixMasqueSaisie([](QWidget* Parent, std::string& Code) {
    std::unique_ptr<TKELTable> masques = KELBdd::CreerTable("DB_D_COMPTA", "ECRITURE_TYPE", "PrimaryKey", false, mcComplet);
    masques->SetOnFilterRecord([](TMemTable& T, bool& Accepte) { Accepte = T.FieldByName("ET_MASQUE_SAISIE").AsBoolean(); });
    masques->SetFiltered(true);
    if (!masques->Active()) masques->Open();
    TDataSource source;
    source.SetDataSet(masques.get());
    TFormChoixMasques f(Parent);
    f.Source = &source;
    f.ChampRech = "ET_CODE";
    f.CptSelect = Code;
    const bool choisi = ExecuterModal(f) == mrOk;
    if (choisi) Code = f.FCodeMasque;
    return choisi;
  });
  // The account transfer closes the notes window open on the destination and opens it again once the entries moved.
  // A copy closed goes at once: opened again, the account's notes window is a new one showing what was moved.
  DefinirNotesCompteTransfert({.Fermer =
                                   [](const std::string& Compte) {
                                     if (!FermerNoteCompte(Compte)) return false;
                                     QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                                     return true;
                                   },
                               .Ouvrir = [](const std::string& Compte, int Exercice) { OuvrirNoteCompte(Compte, Exercice, true); }});
  InstallerAvancementCompta();
  InstallerIntegrationDonneesWeb();
  // The AI assistant's window goes with the dossier.
  InstallerFermetureAssistantIA();

  // The balance rebuild callers reach through the services record (the data module's own calls take it too).
  TServicesCompta compta = ServicesComptaEnCours();
  compta.CreerBalance = [] { TMajBalance("DB_D_COMPTA").CreerBalance(); };
  DefinirServicesCompta(std::move(compta));

  // The revision ledger window, which the windows below the revision workspace reach through its record; the
  // chart of accounts opens it from the same record.
  InstallerGrandLivreRevision();
  // The ledger frame's independent windows, which the ledger record then offers beside the revision window.
  InstallerMultiFenetrageGL();
  // The balance coherence control the booklet chain launches.
  InstallerLancementControleBalance();
  // The control window's prints, which live above it.
  InstallerEditionControleBalance();
  {
    // "Groupe..." of the booklet screen: the parent dossier's tax-consolidation group.
    TServicesLancementsPlaquette s = LancementsPlaquette();
    s.GestionSocietesMembres = [](const std::string& DosCode, int32_t Millesime, bool SeuleCVAE, TDateTime Fin) {
      TFormGestSocMembres f;
      f.AfficherFeuille(DosCode, Fin, Millesime, SeuleCVAE);
    };
    DefinirLancementsPlaquette(std::move(s));
  }
  {
    TServicesFenetresBalance balance;
    balance.InitialisationRevision = [](QWidget* Parent) {
      TFormInitialisationRevision f(Parent);
      return f.AfficherFeuille();
    };
    balance.AbonnerRafraichissementGL = [](const std::string& Code, std::function<void()> Rafraichir) {
      RevGLMultiFenetrage().AjouterEvntRafraichir(Code, [Rafraichir = std::move(Rafraichir)](TRevGLMultiFenetrage&) { Rafraichir(); });
    };
    balance.DesabonnerRafraichissementGL = [](const std::string& Code) { RevGLMultiFenetrage().RetirerEvntRafraichir(Code); };
    balance.ComptesReciproques = [](QWidget* Parent) {
      TFormCptReciproque f(Parent);
      try {
        f.AfficherFeuille(false);
      } catch (const EAbort&) {
      } catch (const std::exception& e) {
        KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
      }
    };
    DefinirServicesFenetresBalance(std::move(balance));
  }
  TServicesPlanComptable plan;
  plan.GrandLivre = [](const std::string& Compte, bool SelectionLigne, bool FermerEchap) -> int32_t {
    TOptionsGrandLivreRevision options;
    options.SelectionLigne = SelectionLigne;
    options.FermerEchap = FermerEchap;
    return ServicesGrandLivreRevision().Afficher(Compte, options);
  };
  plan.EditionBalance = [](const std::vector<std::string>& Clients, const std::vector<std::string>& Fournisseurs,
                           const std::vector<std::string>& Generaux) {
    TFormSelectEditionBalance f;
    f.AfficherFeuille(&Clients, &Fournisseurs, &Generaux);
  };
  plan.Documents = [](const std::string& Compte) {
    TFormListeDocuments f;
    // The documents added from the chart file under the revision's classification.
    f.BoutonGED->FctCode = "CREV";
    f.BoutonGED->SurApresLiesListeDoc = [&f](const TStringList& Liste) { f.BoutonGEDDocumentSurApresLiesListeDoc(Liste); };
    f.AfficherFeuille(Compte, tdCompte);
    return f.Code();
  };
  plan.Notes = [](const std::string& Compte) { OuvrirNoteCompte(Compte, 0); };
  // The chart's new entry: the form of the dossier's entry mode, with no entry selected.
  plan.SaisieEcriture = [] {
    if (ModeSaisieDossier() == 1) {
      SaisirEnGrilleRapp(std::string());
      return;
    }
    TFormSaisieEcr f;
    f.AfficherFeuille();
  };
  plan.RechercheSomme = [](bool Revision, std::string& Compte) {
    TFormSelectionSomme selection;
    selection.Revision = Revision;
    selection.ModeSelect = true;
    if (selection.AfficherFeuille() != mrOk) return false;
    Compte = selection.Resultats().FCptCode;
    return true;
  };
  DefinirServicesPlanComptable(std::move(plan));

  // The account window the trial balance's and the revision ledger's "label" commands open, among others.
  InstallerFenetreCompteQt();
  InstallerCadreCompteImmoQt();
  InstallerFicheTiersCompteQt();
  InstallerAbregesSaisieQt();
  DefinirParametresDossierSaisie([] { FormParamDossier().AfficherFeuille(false); });
  DefinirReglementFactureSaisie([](int32_t LeCode) {
    TFormSaisieReglement f;
    f.FLECode = LeCode;
    f.AfficherFeuille();
    return f.FEcrGenerer;
  });
  InstallerCorrectionSaisieGrille();
  DefinirLettrageSaisie([](const std::string& Compte, int32_t LeCode, IGenererEcriture* GenEcritureLocal) {
    TFormLettrageManu f;
    f.CptCode = Compte;
    f.AutoriserSaisie = false;
    f.LeCode = LeCode;
    f.GenEcritureLocal = GenEcritureLocal;
    f.AfficherFeuille(false);
    // The revision's ledger windows of letterable accounts show the new lettering.
    if (FenetreRevisionAffichee()) RevGLMultiFenetrage().RafraichirModeGLLettrables();
  });
  DefinirEditionJournalSaisie([](const TEditionJournalSaisie& Edition) {
    TFormSelectionJournaux f;
    f.FExerciceEnCours = Edition.ExerciceEnCours;
    f.FDateDeb = Edition.DateDeb;
    f.FDateFin = Edition.DateFin;
    f.FJnlDeb = f.FJnlFin = Edition.Journal;
    f.exec();
  });
  DefinirSaisieSimpleSaisie([](const TSaisieEcrStandard::TEnteteSaisieSimple& Entete) {
    TEcritureAchatVente ecriture;
    ecriture.DateEcriture = Entete.Date;
    ecriture.CodeJournal = Entete.Journal;
    ecriture.CptCodeTiers = Entete.Tiers;
    ecriture.CodePiece = Entete.Piece;
    ecriture.LibelleEcriture = Entete.Libelle;
    TFormSaisieSimple f;
    f.AfficherFeuille(ecriture, Entete.Nature);
    return f.DernierJnlAV();
  });
  DefinirFicheDossierSaisie([](const std::string& DosCode) {
    TDossier dossier;
    dossier.SetDosCode(DosCode);
    dossier.Executer();
  });
  DefinirBordereauRemiseChequeSaisie(GenerationRemiseCheque);
  InstallerCadreSaisieKELFact();
  TFormRechercheSomme::DefinirVisuEcrHistorique([](int32_t HeCode, int32_t HleCode) {
    TFormVisuEcrHistorique f;
    f.AfficherFeuille(HeCode, HleCode);
  });
  DefinirSaisieChampsLibres([](IGenererEcriture& GenEcr, int32_t NumLgn) {
    // The generator stays the entry form's own: the dialog only borrows it while it is shown.
    const std::shared_ptr<IGenererEcriture> emprunt(&GenEcr, [](IGenererEcriture*) {});
    TFormSaisieChampsLibres f;
    return f.AfficherFeuille(emprunt, NumLgn) == mrOk;
  });
  InstallerLettrage();
  DefinirRepartitionTVAEncDec(std::make_shared<TRepartitionTVALettrage>());
  InstallerFenetreSaisieAna();
  DefinirFenetresSaisie(std::make_shared<TFenetresSaisieCompta>());
  InstallerFenetreValidationEcritures();
  TFormChoixDateCerfaTVA::ExecuterActionChamp = [](TModificationFDP& FDP, const std::string& Action, int32_t Millesime) {
    ExecuterActionChamp(FDP, Action, Millesime, 0);
  };
  TFormASPlusPayes::ExecuterActionChamp = [](TModificationFDP& FDP, const std::string& Action, int32_t Millesime, TDateTime Fin) {
    ExecuterActionChamp(FDP, Action, Millesime, Fin);
  };
  TFormAssistantTVA::AfficherValidationEcritures = [](TDateTime Fin) {
    TFormValidationEcritures validation;
    validation.AfficherFeuille(Fin, TProvenance::pMenu);
  };
  TFormGestionDUSTVAMoisEnCours::AfficherBalanceDusClients = [](int16_t Mois, int16_t Annee) {
    TFormSelectEditionBalance balance;
    balance.FDusClients = true;
    balance.FMoisDeclTVA = Mois;
    balance.FAnneeDeclTVA = Annee;
    balance.AfficherFeuille();
  };
  InstallerFenetreSaisieTVABrute();
  TFormGestionCADebit::AfficherEcriture = [](int32_t EcrCode, int32_t LeCode) {
    TFormVisuEcr visu;
    visu.SetGestion(false);
    visu.AfficherEcriture(EcrCode, LeCode);
  };
  TFormTVAEcritureEncais::VoirEcriture = [](int32_t EcrCode, int32_t LeCode, bool Archive) {
    if (Archive) {
      TFormVisuEcrHistorique historique;
      historique.AfficherFeuille(EcrCode, LeCode);
      return;
    }
    TFormVisuEcr visu;
    visu.SetGestion(false);
    visu.AfficherEcriture(EcrCode, LeCode);
  };
  InstallerContrepartieFacturesReglement();
  DefinirFenetresControleTVA(std::make_shared<TFenetresControleTVAQt>());
  TFormControleTVACompte::ModifierEcriture = [](int32_t EcrCode, const std::string& CptCode) {
    TFormVisuEcr visu;
    visu.SetGestion(true);
    visu.AfficherEcriture(EcrCode, 0, CptCode);
  };
  DefinirVisualiserEcritureORI([](int32_t EcrCode) {
    TFormVisuEcr visu;
    visu.SetGestion(false);
    visu.AfficherEcriture(EcrCode);
  });
  DefinirVisualiserEcrituresORI([](const std::vector<int32_t>& EcrCodes) {
    TListeEntier liste;
    for (int32_t c : EcrCodes) liste.Ajouter(c);
    TFormVisuEcr visu;
    visu.SetGestion(false);
    visu.AfficherMultiEcriture(liste);
  });
  InstallerFenetresImports();
  InstallerFenetresAssistants();
  DefinirAppelORI(std::make_shared<TAssistantsORIFenetres>());
  DefinirRelaisSaisieReleve(std::make_shared<TRelaisSaisieReleveFenetres>());
  EnregistrerOuvreursAssistants();
  EnregistrerGenerateursAssistants();
  // The multi-processing runs file their PDFs by this step's name.
  EnregistrerMajGEDMulti();
  // The grid entry's "Immobilisations...": the same tool, by account, on the current fixed-asset account.
  DefinirMenuImmobilisationsGrille([](const std::string& Compte) {
    if (TFormMenuImmoOri* menu = MenuImmoOri()) menu->AfficherFeuilleEtPositionner(ttCompte, Compte);
  });
  // Its "Abonnements / Répartitions de charges et produits...": the recap with the prefill given.
  DefinirRecapAboRepartGrille(AfficherRecapAboRepart);
  InstallerFenetreEDITVA();
  InstallerFenetreEDITDFC();
  InstallerFicheCreationImmo();
  InstallerFenetreAccesEntreprise();
  InstallerFenetreListeSocieteQUIB();
  InstallerFenetreMessageKELQuibClientCom();
  InstallerFenetreNoteEcr();
  InstallerFenetreControleRecupWeb();
  InstallerFenetreProgressionRecupEcrWeb();
  InstallerFenetreRecupEcrWeb();
  EnregistrerEditionsImmo();
  EnregistrerEditionsSubventions();
  EnregistrerEditionsInventaire();
  EnregistrerEditionPlanComptable();
  EnregistrerEditionsAnalytiques();
  EnregistrerEditionsBalanceRegroupement();
  EnregistrerEditionBalanceAgee();
  EnregistrerEditionsEcheancier();
  EnregistrerEditionBalanceComparative();
  EnregistrerEditionBudget();
  EnregistrerEditionsListes();
  EnregistrerEditionsTVA();
  EnregistrerEditionsVMP();
  EnregistrerEditionsAvancesAcomptes();
  EnregistrerEditionsRappComptaDouteux();
  EnregistrerEditionsCreances();
  EnregistrerEditionsTVTS();
  EnregistrerEditionsDas2();
  EnregistrerEditionsTSDeclaration();
  EnregistrerEditionsTSListes();
  EnregistrerEditionsCET();
  EnregistrerEditionsTaxePro();
  EnregistrerEditionsConstateAvance();
  EnregistrerEditionControleChargeExterne();
  EnregistrerEditionsChargesPeriodiques();
  EnregistrerEditionsEmprunts();
  EnregistrerEditionsStocks();
  EnregistrerEditionsTravauxEnCours();
  EnregistrerEditionsAssistantsPaie();
  EnregistrerEditionsAgios();
  // The financial-charges add-back's five prints.
  EnregistrerEditionsFraisFi();
  EnregistrerClasseIntegrationQR("TIQRORI_CBC", [] {
    return std::make_unique<TIQREditionTableau>("TIQRORI_CBC", [] {
      TEditionTableau e;
      EditionCBC(e);
      return e;
    });
  });
  EnregistrerEditionsCSSFC();
  EnregistrerEditionControleCaisse();
  EnregistrerEditionChargesSociales();
  EnregistrerEditionComptesReciproques();
  EnregistrerEditionsDPIDPA();
  EnregistrerEditionRapprochementDSN();
  EnregistrerEditionsCreditBail();
  EnregistrerEditionsFactureAvoir();
  EnregistrerEditionsEffortConstruction();
  EnregistrerEditionsTaxeApprentissage();
  EnregistrerEditionTransfertCharge();
  EnregistrerEditionBalanceOG();
  EnregistrerEditionsNotesRevision();
  EnregistrerEditionsGuideRevision();
  EnregistrerEditionsIS();
  // The corporate-tax instalments' forecasts of year N and N+1, by name (the computation prints come with the
  // other corporate-tax editions).
  EnregistrerEditionsAcomptesIS();
  EnregistrerEditionsAssocies();
  // The current-account interest prints of the revision cycles.
  EnregistrerEditionsICC();
  // The detailed print of the result allocation and the share-capital annex.
  EnregistrerEditionsAffectation();
  EnregistrerEditionAnnexeCapital();
  // The 2072 address entry steps the partners' 2072 pages run by name.
  EnregistrerSaisies2072Adr();
  EnregistrerEditionIS2033B();
  EnregistrerEditionsResultatFiscal();
  // The detail files of lines 330 and 350 of the form 2033-B open in the booklet's detail editor.
  FenetreEditeurDetailIS() = []() -> IFenetreEditeurDetail* { return &FormModifEtatDetail(); };
  // The main window's "Déclaration de la TVA".
  EnregistrerClasseFenetre("TFormAssistantTVA", [] { return new TFormAssistantTVA; });
  EnregistrerClasseFenetre("TFormGestionBordereau", [] { return new TFormGestionBordereau; });
  // The revision ledger's copy of a line into the invoices and credit notes assistant.
  EnregistrerClasseFenetre("TFormAsFactureEtAvoir", [] { return new TFormAsFactureEtAvoir; });
  // ... and into the prepaid and accrued items.
  EnregistrerClasseFenetre("TFormAsChargeConstateeAvance", [] { return new TAssistantChargeConstateeAvance; });
  // ... and into the periodic items.
  EnregistrerClasseFenetre("TFormAsChargePeriodique", [] { return new TFormAsChargePeriodique; });
  // The worksheets' batch print prepares the financial-charges add-back before its prints.
  EnregistrerClasseFenetre("TFormAsFraisFinancier", [] { return new TFormAsFraisFinancier; });
  // The revision window the main window docks ("Révision" of the menu).
  EnregistrerClasseFenetre("TFormBalance", [] { return new TFormBalance; });
  // The revision dashboard the revision start and the booklet open, its financial frame the home page shows.
  InstallerTableauDeBordRevision();
  // The booklet generation screen, opened by its class name until the menu that calls it lands.
  EnregistrerClasseFenetre("TFormChoixEnch", [] { return new TFormChoixEnch; });
  InstallerClotureImmoQt();
  InstallerRapprochementQt();
  // The account notes window, for the entry forms' "&Notes", the analytic revision's "Notes de compte..." and the
  // year-end assistants: the shared window, shown modal.
  DefinirNotesCompteSaisie([](const std::string& Compte, int Exercice) { OuvrirNoteCompte(Compte, Exercice); });
  // The recipients' notes offered by the entry note window.
  DefinirEditeurNoteDestinataire([](const std::string& DnCode, const std::string& Texte, int Exercice) {
    AppelerEditeurNote(DnCode, Texte, Exercice);
  });
  DefinirNotesCompteRevAna([](const std::string& Compte, int Exercice) { OuvrirNoteCompte(Compte, Exercice); });
  struct TNotesCompteAssistants : IOuvrirNoteCompte {
    void OuvrirNoteCompte(const std::string& Compte) override { kel::OuvrirNoteCompte(Compte, 0); }
    void OuvrirNoteCompteExercice(const std::string& Compte, int Exercice) override {
      kel::OuvrirNoteCompte(Compte, Exercice);
    }
  };
  DefinirOuvrirNoteCompte(std::make_shared<TNotesCompteAssistants>());
  // The analytic revision's entry command: the form of the dossier's entry mode, with no entry selected.
  DefinirSaisieEcrituresRevAna([](const std::string& Journal) {
    if (ModeSaisieDossier() == 1) {
      SaisirEnGrilleRapp(Journal);
      return;
    }
    TFormSaisieEcr f;
    f.SetJournal(Journal);
    f.AfficherFeuille();
  });
  // The booked-VAT detail of the VAT reconciliation: the entry form of the dossier's entry mode.
  TFormVisuExtraTVA::SaisirEcritures = [] {
    if (ModeSaisieDossier() == 1) {
      SaisirEnGrilleRapp(std::string());
      return;
    }
    TFormSaisieEcr f;
    f.AfficherFeuille();
  };
  // The booklet's calculation detail: the entry form of the dossier's entry mode.
  DefinirSaisieEcrituresDetail([] {
    if (ModeSaisieDossier() == 1) {
      SaisirEnGrilleRapp(std::string());
      return;
    }
    TFormSaisieEcr f;
    f.AfficherFeuille();
  });
  // The statement desk opens the dossier bank record of a statement's account.
  DefinirGestionBanqueDossier([](const std::string& Cab, const std::string& Dos, int32_t BqeCode) {
    TFormGestionBanque f;
    f.TypeAppel = taModifierBqe;
    f.BqeCode = BqeCode;
    f.DosCode = Dos;
    f.CabCode = Cab;
    return f.ShowModal() == QDialog::Accepted;
  });
  // A statement's transfer into entries distributes the VAT of its receipts and payments, then shows an entry's
  // VAT rows when the distribution was asked line by line.
  DefinirFenetresTVATransfert(
      {[](int32_t LeCode, TTypeTVAEncaissDecaiss Type, bool ValiderAuto) {
         CreerFiches().CreerFiche(FormTVARepartEncais);
         return FormTVARepartEncais != nullptr && FormTVARepartEncais->AfficherFeuille(LeCode, true, ValiderAuto, Type, false);
       },
       [](int32_t EcrCode, const std::string& JnlCode) {
         CreerFiches().CreerFiche(FormVisuTVA);
         if (FormVisuTVA != nullptr) FormVisuTVA->AfficherFeuille(EcrCode, JnlCode, 'E', TTypeTVAEncDec::tedTous);
       }});
  // The reconciliation picks its statement in the statement desk, opened in its reconciliation mode.
  DefinirChoixReleveRapp([](const std::string& JournalTresorerie) -> std::optional<TReleveChoisiRapp> {
    TFormKELBanque& bureau = FormKELBanque();
    bureau.FRapprochement = true;
    bureau.FSelectionReleveRapp = true;
    bureau.FJournalTresorerie = JournalTresorerie;
    if (ExecuterModal(bureau) != mrOk) return std::nullopt;
    return TReleveChoisiRapp{bureau.FCodeReleve, bureau.FDateFinReleve, bureau.FSoldeFinReleve};
  });
}

}  // namespace kel
