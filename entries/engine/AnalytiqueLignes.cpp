// The analytic rows of stored lines (see the header).
#include "entries/engine/AnalytiqueLignes.h"

#include <memory>
#include <vector>

#include "accounting/Analytique.h"
#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/UtilitairesBanque.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "entries/engine/OutilsEcritureInternes.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

using outils_ecriture::AliasDossier;

using outils_ecriture::Jet;

// The connected web copy when analytic accounting is kept; null otherwise.
TKELDataBase* BaseWebActive() {
  if (!GestionAnalytiqueActive()) return nullptr;
  return outils_ecriture::CopieWebDossierConnectee();
}

// Where a line was dated and in which currency and rate it was entered.
struct TOrigineLigne {
  TDateTime Date = 0;
  char Monnaie = '\0';
  double Taux = 1.0;
};

char PremiereLettre(const std::string& Texte) { return Texte.empty() ? '\0' : Texte[0]; }

struct TLigneHorsTable {
  int32_t LeCode = 0, EcrCode = 0, Jour = 0;
  double Taux = 1.0;
};

TLigneHorsTable& LigneHorsTable() {
  static TLigneHorsTable ligne;
  return ligne;
}

// The date and rate, which convert an amount of another currency only, are left unread for a line entered in
// the dossier's currency (MonnaieDossier) when the line is the one being stored.
TOrigineLigne OrigineLigne(int32_t LeCode, char MonnaieDossier) {
  TOrigineLigne origine;
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  TKELTable* lignes = compta.TableLIGNE_ECRITURE();
  TKELTable* ecritures = compta.TableECRITURE();
  // The line just stored without the line table, its entry's row still the current one.
  if (const TLigneHorsTable& l = LigneHorsTable();
      LeCode > 0 && l.LeCode == LeCode && ecritures != nullptr && ecritures->Active() &&
      ecritures->State() == dsBrowse && !ecritures->IsEmpty() && ecritures->FieldByName("ECR_CODE").AsInteger() == l.EcrCode) {
    origine.Monnaie = PremiereLettre(ecritures->FieldByName("ECR_MON").AsString());
    if (origine.Monnaie == MonnaieDossier) return origine;
    TryEncodeDate(ecritures->FieldByName("ECR_ANNEE").AsInteger(), ecritures->FieldByName("ECR_MOIS").AsInteger(),
                  l.Jour, origine.Date);
    origine.Taux = l.Taux;
    return origine;
  }
  // The line being stored is usually the current row of the data module's line table.
  if (lignes != nullptr && ecritures != nullptr && lignes->Active() && ecritures->Active() && !lignes->IsEmpty() &&
      lignes->FieldByName("LE_CODE").AsInteger() == LeCode) {
    origine.Monnaie = PremiereLettre(ecritures->FieldByName("ECR_MON").AsString());
    if (origine.Monnaie == MonnaieDossier) return origine;
    TryEncodeDate(ecritures->FieldByName("ECR_ANNEE").AsInteger(), ecritures->FieldByName("ECR_MOIS").AsInteger(),
                  lignes->FieldByName("LE_JOUR").AsInteger(), origine.Date);
    origine.Taux = lignes->FieldByName("LE_TAUX").AsFloat();
    return origine;
  }
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasDossier, Format("SELECT ECR_ANNEE, ECR_MOIS, ECR_MON, LE_JOUR, LE_TAUX FROM LIGNE_ECRITURE INNER JOIN "
                           "ECRITURE ON (LIGNE_ECRITURE.ECR_CODE = ECRITURE.ECR_CODE) WHERE (LE_CODE = %d)",
                           LeCode));
  if (q->IsEmpty()) throw EGestion(Format("Ligne d'écriture %d non trouvée !", LeCode));
  TryEncodeDate(q->FieldByName("ECR_ANNEE").AsInteger(), q->FieldByName("ECR_MOIS").AsInteger(),
                q->FieldByName("LE_JOUR").AsInteger(), origine.Date);
  origine.Monnaie = PremiereLettre(q->FieldByName("ECR_MON").AsString());
  origine.Taux = q->FieldByName("LE_TAUX").AsFloat();
  return origine;
}

// The revision marks of an analytic section go when a split reaches it: once per group of entries written
// together (the group's writes never mark it again), at each split otherwise. They go through the data module's
// table when it is open, so that the marks it holds stay those of the dossier; and by a statement too, for a
// mark another connection wrote since that table was read.
void RetirerMarquesRevisionSection(const std::string& N1, const std::string& N2, const std::string& N3) {
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  if (compta.SectionAnaRevisionRetiree(N1, N2, N3)) return;
  SupprimerSectionsAnaRevision(N1, N2, N3);
  if (const TKELTable* marques = compta.TableSECTION_ANA_REV(); marques != nullptr && marques->Active())
    KELBdd::ExecuterSQL(AliasDossier, "DELETE * FROM SECTION_ANA_REV WHERE (SECR_N1 = " + Jet().Texte(N1) +
                                          ") AND (SECR_N2 = " + Jet().Texte(N2) + ") AND (SECR_N3 = " +
                                          Jet().Texte(N3) + ")");
  compta.NoterSectionAnaRevisionRetiree(N1, N2, N3);
}

std::string InsertionAnalytique(bool Credit, const std::string& N1, const std::string& N2, const std::string& N3,
                                Currency Montant, Currency MontantPivot, int32_t LeCode, Currency Quantite) {
  const char* sens = Credit ? "CRE" : "DEB";
  return Format("INSERT INTO ANALYTIQUE (ANA_N1, ANA_N2, ANA_N3, ANA_%s_ORG, ANA_%s_PIV, LE_CODE, ANA_QTE) "
                "VALUES (%s, %s, %s, %s, %s, %d, %s)",
                sens, sens, Jet().Texte(N1).c_str(), Jet().Texte(N2).c_str(), Jet().Texte(N3).c_str(),
                KELValSQL::Monnaie(Montant).c_str(), KELValSQL::Monnaie(MontantPivot).c_str(), LeCode,
                KELValSQL::Monnaie(Quantite).c_str());
}

}  // namespace

std::string CleRepartitionAutoCompte(const std::string& Compte) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasDossier,
      "SELECT CLE_REPARTITION.CR_CODE, CR_AUTO FROM COMPTE INNER JOIN CLE_REPARTITION ON COMPTE.CR_CODE = "
      "CLE_REPARTITION.CR_CODE WHERE (COMPTE.CPT_CODE = " +
          Jet().Texte(Compte) + ")");
  if (q->IsEmpty() || !q->FieldByName("CR_AUTO").AsBoolean()) return std::string();
  return q->FieldByName("CR_CODE").AsString();
}

void SupprimerAnalytiqueLigne(int32_t LeCode) {
  if (!GestionAnalytiqueActive()) return;
  KELBdd::ExecuterSQL(AliasDossier, Format("DELETE * FROM ANALYTIQUE WHERE (LE_CODE = %d)", LeCode));
}

void SupprimerAnalytiqueLignes(const std::string& LeCodes) {
  if (Trim(LeCodes).empty() || !GestionAnalytiqueActive()) return;
  KELBdd::ExecuterSQL(AliasDossier, Format("DELETE * FROM ANALYTIQUE WHERE LE_CODE IN (%s)", LeCodes.c_str()));
}

// The web copy's tables bear the structure file's upper-case names, which a server on Linux tells apart from
// lower-case ones.
void SupprimerAnalytiqueLigneWeb(int32_t LeCode) {
  if (TKELDataBase* web = BaseWebActive())
    KELBdd::ExecuterSQL(*web, Format("delete ANALYTIQUE from LIGNE_ECRITURE inner join ANALYTIQUE on "
                                     "LIGNE_ECRITURE.le_code = ANALYTIQUE.le_code where LIGNE_ECRITURE.le_code_mdb = %d",
                                     LeCode));
}

void SupprimerAnalytiqueLignesWeb(const std::string& LeCodes) {
  if (Trim(LeCodes).empty()) return;
  if (TKELDataBase* web = BaseWebActive())
    KELBdd::ExecuterSQL(*web, Format("delete ANALYTIQUE from LIGNE_ECRITURE inner join ANALYTIQUE on "
                                     "LIGNE_ECRITURE.le_code = ANALYTIQUE.le_code where LIGNE_ECRITURE.le_code_mdb in (%s)",
                                     LeCodes.c_str()));
}

void NoterLigneHorsTable(int32_t LeCode, int32_t EcrCode, int32_t Jour, double Taux) {
  LigneHorsTable() = TLigneHorsTable{LeCode, EcrCode, Jour, Taux};
}

void OublierLigneHorsTable() { LigneHorsTable() = TLigneHorsTable(); }

int32_t AjouterAnalytiqueLigne(bool Credit, const std::string& N1, const std::string& N2, Currency Montant,
                               const std::string& N3, int32_t LeCode, Currency Quantite, bool RenvoyerAutoInc) {
  const char dossier = MonnaieDossier();
  const TOrigineLigne origine = OrigineLigne(LeCode, dossier);
  const Currency pivot =
      origine.Monnaie == dossier ? Montant : ConvertirDevise(dossier, origine.Monnaie, origine.Taux, Montant, origine.Date);
  return AjouterAnalytiqueLignePivot(Credit, N1, N2, N3, Montant, pivot, LeCode, Quantite, RenvoyerAutoInc);
}

int32_t AjouterAnalytiqueLignePivot(bool Credit, const std::string& N1, const std::string& N2, const std::string& N3,
                                    Currency Montant, Currency pivot, int32_t LeCode, Currency Quantite,
                                    bool RenvoyerAutoInc) {
  // The row's values bound to the statement the store keeps for the run (an import writes thousands).
  static const std::vector<const char*> ColonnesDebit = {"ANA_N1",     "ANA_N2",  "ANA_N3", "ANA_DEB_ORG",
                                                         "ANA_DEB_PIV", "LE_CODE", "ANA_QTE"};
  static const std::vector<const char*> ColonnesCredit = {"ANA_N1",     "ANA_N2",  "ANA_N3", "ANA_CRE_ORG",
                                                          "ANA_CRE_PIV", "LE_CODE", "ANA_QTE"};
  const int32_t code = KELBdd::InsererValeurs(
      AliasDossier, "ANALYTIQUE", Credit ? ColonnesCredit : ColonnesDebit,
      {KELBdd::ValeurTexte(N1), KELBdd::ValeurTexte(N2), KELBdd::ValeurTexte(N3),
       KELBdd::ValeurMonnaie(Montant), KELBdd::ValeurMonnaie(pivot),
       KELBdd::ValeurEntier(LeCode), KELBdd::ValeurMonnaie(Quantite)},
      RenvoyerAutoInc);

  // The row the dossier keeps goes to the copy too, whatever the dossier's analytic setting.
  if (TKELDataBase* web = outils_ecriture::CopieWebDossierConnectee()) {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete(*web, Format("select le_code from LIGNE_ECRITURE where le_code_mdb = %d", LeCode));
    if (!q->IsEmpty())
      KELBdd::ExecuterSQL(*web, InsertionAnalytique(Credit, N1, N2, N3, Montant, pivot,
                                                    q->FieldByName("le_code").AsInteger(), Quantite));
  }
  RetirerMarquesRevisionSection(N1, N2, N3);
  return code;
}

void RepartirAnalytiqueParCle(int32_t LeCode, const std::string& CleCode) {
  SupprimerAnalytiqueLigne(LeCode);
  SupprimerAnalytiqueLigneWeb(LeCode);

  std::unique_ptr<TKELQuery> ligne = KELBdd::CreerRequete(
      AliasDossier, Format("SELECT LE_DEB_ORG, LE_CRE_ORG FROM LIGNE_ECRITURE WHERE (LE_CODE = %d)", LeCode));
  if (ligne->IsEmpty()) throw EGestion(Format("Ligne d'écriture %d non trouvée !", LeCode));
  const Currency debit = ligne->FieldByName("LE_DEB_ORG").AsCurrency();
  const bool credit = debit == Currency();
  const Currency montant = credit ? ligne->FieldByName("LE_CRE_ORG").AsCurrency() : debit;

  struct TPart {
    std::string N1, N2, N3;
    double Pourcentage;
  };
  std::vector<TPart> parts;
  std::unique_ptr<TKELQuery> cle = KELBdd::CreerRequete(
      AliasDossier, "SELECT LR_N1, LR_N2, LR_N3, LR_REPARTITION FROM LIGNE_REPARTITION WHERE (CR_CODE = " +
                        Jet().Texte(CleCode) + ") ORDER BY LR_ORDRE");
  for (cle->First(); !cle->Eof(); cle->Next())
    parts.push_back({cle->FieldByName("LR_N1").AsString(), cle->FieldByName("LR_N2").AsString(),
                     cle->FieldByName("LR_N3").AsString(), cle->FieldByName("LR_REPARTITION").AsFloat()});
  if (parts.empty()) {
    AjouterAnalytiqueLigne(credit, "", "", montant, "", LeCode, Currency(), false);
    return;
  }
  // Each share rounded, the last one taking what remains: the shares always add up to the amount.
  Currency reparti;
  for (size_t i = 0; i < parts.size(); ++i) {
    const TPart& p = parts[i];
    const Currency part = i + 1 < parts.size()
                              ? KELFormater::ArrondiMonnetaire(montant.EnDouble() * p.Pourcentage / 100.0)
                              : montant - reparti;
    reparti += part;
    if (part != Currency()) AjouterAnalytiqueLigne(credit, p.N1, p.N2, part, p.N3, LeCode, Currency(), false);
  }
}

}  // namespace kel
