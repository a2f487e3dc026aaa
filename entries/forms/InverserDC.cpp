// The swap of the debit and credit of a stored entry (TInverserDC, see SaisieEcr.h).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/TTransactionEcriture.h"
#include "dossier/DataModuleBDDCompta.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/forms/SaisieEcr.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/U_KELException.h"
#include "ui/TAttente.h"

namespace kel {

TInverserDC::TInverserDC() : FAttente(std::make_unique<TAttente>()), GenererEcriture(std::make_unique<TGenererEcriture>()) {
  FAttente->SurTraitement = [this](TAttente* Sender) { Traiter(Sender); };
  TGenererEcriture* generateur = GenererEcriture.get();
  GenererEcriture->SetMethodeErreurEcriture([generateur](TErreurEcriture& Erreur) {
    if (ErreurSensInverse(Erreur)) Erreur = eeOk;
    else generateur->MethodeErreurEcritureDefaut(Erreur);
  });
}

bool ErreurSensInverse(TErreurEcriture Erreur) {
  switch (Erreur) {
    case eeJnlACptC:
    case eeJnlVCptF:
    case eeJnlAFournCre0:
    case eeJnlTCltCre0:
    case eeJnlVCltDeb0:
    case eeJnlTFournDeb0:
    case eeTVASupHT: return true;
    default: return false;
  }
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

void TInverserDC::Traiter(TAttente* Sender) { InverserLignesEcriture(*GenererEcriture, Sender); }

namespace {

void InverserEcheances(const TLigneEcriture& Ligne) {
  if (!Ligne.ListeEcheances) return;
  for (int32_t e = 0; e < Ligne.ListeEcheances->GetCount(); ++e) {
    TEcheance echeance = Ligne.ListeEcheances->LEcheances(e);
    echeance.ECH_MONTANT = -echeance.ECH_MONTANT;
    Ligne.ListeEcheances->Modifier(e, echeance);
  }
}

// The line's analytic split held in memory (its stored rows are swapped by InverserAnalytiqueLigne).
void InverserAnalytiqueMemoire(const TLigneEcriture& Ligne) {
  if (!Ligne.ListeAnalytique) return;
  for (int32_t a = 0; a < Ligne.ListeAnalytique->GetCount(); ++a) {
    TAnalytique ana = Ligne.ListeAnalytique->LAnalytique(a);
    std::swap(ana.ANA_DEB, ana.ANA_CRE);
    std::swap(ana.ANA_DEB_PIV, ana.ANA_CRE_PIV);
    Ligne.ListeAnalytique->EAnalytique(a, ana);
  }
}

// A line as it was before the swap, with the due dates and analytic split it held.
struct TLigneAvantInversion {
  TLigneEcriture Ligne;
  std::vector<TEcheance> Echeances;
  std::vector<TAnalytique> Analytique;

  explicit TLigneAvantInversion(const TLigneEcriture& L) : Ligne(L) {
    if (L.ListeEcheances)
      for (int32_t e = 0; e < L.ListeEcheances->GetCount(); ++e) Echeances.push_back(L.ListeEcheances->LEcheances(e));
    if (L.ListeAnalytique)
      for (int32_t a = 0; a < L.ListeAnalytique->GetCount(); ++a) Analytique.push_back(L.ListeAnalytique->LAnalytique(a));
  }
  void Restaurer(TGenererEcriture& g, int32_t Index) const {
    for (size_t e = 0; e < Echeances.size(); ++e) Ligne.ListeEcheances->EEcheances(static_cast<int32_t>(e), Echeances[e]);
    for (size_t a = 0; a < Analytique.size(); ++a)
      Ligne.ListeAnalytique->EAnalytique(static_cast<int32_t>(a), Analytique[a]);
    g.ModifierEnregLigneCache(Index, Ligne);
  }
};

}  // namespace

void InverserAnalytiqueLigne(int32_t LeCode) {
  if (LeCode <= 0) return;
  std::unique_ptr<TKELQuery> q(KELBdd::CreerRequete(
      "DB_D_COMPTA",
      Format("SELECT ANA_CODE, ANA_DEB_ORG, ANA_CRE_ORG, ANA_DEB_PIV, ANA_CRE_PIV FROM ANALYTIQUE WHERE LE_CODE = %d",
             LeCode),
      true));
  std::vector<std::string> ordres;
  for (q->First(); !q->Eof(); q->Next())
    ordres.push_back(Format("UPDATE ANALYTIQUE SET ANA_DEB_ORG = %s, ANA_DEB_PIV = %s, ANA_CRE_ORG = %s, "
                            "ANA_CRE_PIV = %s WHERE ANA_CODE = %d",
                            KELValSQL::Monnaie(q->FieldByName("ANA_CRE_ORG").AsCurrency()),
                            KELValSQL::Monnaie(q->FieldByName("ANA_CRE_PIV").AsCurrency()),
                            KELValSQL::Monnaie(q->FieldByName("ANA_DEB_ORG").AsCurrency()),
                            KELValSQL::Monnaie(q->FieldByName("ANA_DEB_PIV").AsCurrency()),
                            q->FieldByName("ANA_CODE").AsInteger()));
  q.reset();
  for (const std::string& o : ordres) KELBdd::ExecuterSQL("DB_D_COMPTA", o);
}

// Half a swap would leave an entry whose lines no longer balance: the lines are swapped in one level of the
// store, undone whole when a line is refused (its message shown already) or a statement fails.
void InverserLignesEcriture(TGenererEcriture& g, TAttente* Sender) {
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  std::vector<TLigneAvantInversion> avant;
  try {
    TTransactionEcriture niveau(compta.DatabaseD_COMPTA());
    for (int32_t i = 0; i < g.GetNbLignes(); ++i) {
      if (Sender != nullptr) Sender->SetPosition(i);
      const TLigneEcriture l = g.LLignes(i);
      avant.emplace_back(l);
      // The analytic sides first: a line whose split follows a key gets it again from its new amounts.
      InverserAnalytiqueLigne(l.LE_CODE);
      InverserAnalytiqueMemoire(l);
      if (g.ModifierLigne(i, l.LE_JOUR, l.LE_PIECE, l.LE_LIB, l.LE_CRE_ORG, l.LE_DEB_ORG, l.CPT_CODE, l.TVA_CODE,
                          l.LE_QTE, l.UN_CODE, l.LE_FACTURE, l.LE_QTE2, l.UN_CODE2) != eeOk)
        throw EAbort("Opération abandonnée");
      InverserEcheances(l);
      KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE LIGNE_TVA_ENCAISSEMENT SET LTE_MT = (LTE_MT * -1) WHERE "
                                                "(LE_CODE = %d)",
                                                l.LE_CODE));
      KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE LIGNE_TVA_DECAISSEMENT SET LTD_MT = (LTD_MT * -1) WHERE "
                                                "(LE_CODE = %d)",
                                                l.LE_CODE));
    }
    niveau.Valider();
  } catch (...) {
    // The store is back as it was: so are the lines held, with their due dates and analytic splits.
    for (size_t i = 0; i < avant.size(); ++i) avant[i].Restaurer(g, static_cast<int32_t>(i));
    KELBdd::RafraichirTables({compta.TableLIGNE_ECRITURE(), compta.TableBALANCE(), compta.TableECRITURE()});
    throw;
  }
}

void InverserDCEcriture(int32_t EcrCode) {
  TInverserDC inverser;
  inverser.FEcrCode = EcrCode;
  inverser.Executer();
}

}  // namespace kel
