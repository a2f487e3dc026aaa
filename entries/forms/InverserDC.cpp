// The swap of the debit and credit of a stored entry (TInverserDC, see SaisieEcr.h).
#include <memory>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "dossier/DataModuleBDDCompta.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/forms/SaisieEcr.h"
#include "foundation/Format.h"
#include "foundation/log/U_KELException.h"
#include "ui/TAttente.h"

namespace kel {

TInverserDC::TInverserDC() : FAttente(std::make_unique<TAttente>()), GenererEcriture(std::make_unique<TGenererEcriture>()) {
  FAttente->SurTraitement = [this](TAttente* Sender) { Traiter(Sender); };
  TGenererEcriture* generateur = GenererEcriture.get();
  GenererEcriture->SetMethodeErreurEcriture([generateur](TErreurEcriture& Erreur) {
    switch (Erreur) {
      // The sides a swapped entry is bound to break, and its VAT against the base.
      case eeJnlACptC:
      case eeJnlVCptF:
      case eeJnlAFournCre0:
      case eeJnlTCltCre0:
      case eeJnlVCltDeb0:
      case eeJnlTFournDeb0:
      case eeTVASupHT: Erreur = eeOk; break;
      default: generateur->MethodeErreurEcritureDefaut(Erreur);
    }
  });
}

TInverserDC::~TInverserDC() = default;

void TInverserDC::Executer() {
  if (FEcrCode < 0) return;
  GenererEcriture->ChargerEcriture(FEcrCode, false);
  FAttente->SetPosition(0);
  FAttente->SetValeurMax(GenererEcriture->GetNbLignes() - 1);
  FAttente->SetTexte("Traitement en cours");
  FAttente->Executer();
}

// Half a swap would leave an entry whose lines no longer balance: the lines are swapped in one level of the
// store, undone whole when a line is refused (its message shown already) or a statement fails.
void TInverserDC::Traiter(TAttente* Sender) {
  TGenererEcriture& g = *GenererEcriture;
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  try {
    TTransactionEcriture niveau(compta.DatabaseD_COMPTA());
    for (int32_t i = 0; i < g.GetNbLignes(); ++i) InverserLigne(i, Sender);
    niveau.Valider();
  } catch (...) {
    KELBdd::RafraichirTables({compta.TableLIGNE_ECRITURE(), compta.TableBALANCE(), compta.TableECRITURE()});
    throw;
  }
}

void TInverserDC::InverserLigne(int32_t i, TAttente* Sender) {
  TGenererEcriture& g = *GenererEcriture;
  {
    if (Sender != nullptr) Sender->SetPosition(i);
    const TLigneEcriture l = g.LLignes(i);
    if (g.ModifierLigne(i, l.LE_JOUR, l.LE_PIECE, l.LE_LIB, l.LE_CRE_ORG, l.LE_DEB_ORG, l.CPT_CODE, l.TVA_CODE, l.LE_QTE,
                        l.UN_CODE, l.LE_FACTURE, l.LE_QTE2, l.UN_CODE2) != eeOk)
      throw EAbort("Opération abandonnée");
    if (l.ListeEcheances) {
      for (int32_t e = 0; e < l.ListeEcheances->GetCount(); ++e) {
        TEcheance echeance = l.ListeEcheances->LEcheances(e);
        echeance.ECH_MONTANT = -echeance.ECH_MONTANT;
        l.ListeEcheances->Modifier(e, echeance);
      }
    }
    if (l.ListeAnalytique) {
      for (int32_t a = 0; a < l.ListeAnalytique->GetCount(); ++a) {
        TAnalytique ana = l.ListeAnalytique->LAnalytique(a);
        std::swap(ana.ANA_DEB, ana.ANA_CRE);
        std::swap(ana.ANA_DEB_PIV, ana.ANA_CRE_PIV);
        l.ListeAnalytique->Modifier(a, ana);
      }
    }
    KELBdd::ExecuterSQL("DB_D_COMPTA",
                        Format("UPDATE LIGNE_TVA_ENCAISSEMENT SET LTE_MT = (LTE_MT * -1) WHERE (LE_CODE = %d)", l.LE_CODE));
    KELBdd::ExecuterSQL("DB_D_COMPTA",
                        Format("UPDATE LIGNE_TVA_DECAISSEMENT SET LTD_MT = (LTD_MT * -1) WHERE (LE_CODE = %d)", l.LE_CODE));
  }
}

void InverserDCEcriture(int32_t EcrCode) {
  TInverserDC inverser;
  inverser.FEcrCode = EcrCode;
  inverser.Executer();
}

}  // namespace kel
