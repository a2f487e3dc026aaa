// The transfer of entry lines to another account (see the header).
#include "entries/forms/TrfImputation.h"

#include <exception>
#include <memory>

#include "accounting/Analytique.h"
#include "accounting/ControleCompteSaisi.h"
#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "entries/engine/SuppressionEcriture.h"
#include "entries/forms/FenetresSaisie.h"
#include "entries/validation/TransfertCompte.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "vat/cashbasis/UtilsTVAEncais.h"
#include "vat/common/OutilsTVA.h"

namespace kel {

namespace {

// Moves one entry line, or a list of them, to another account once a series of checks has passed,
// the first refusal ending the attempt. Valider drives the work: it gets the lines from Lignes,
// derives the origin account and the reference date from them, moves each line in its own
// transaction, then opens the VAT split for the settlement lines that did move. The selection
// lives in FLeCode and FLstLeCode, each setter clearing the other. It is emptied only at the end
// of a complete run, so a refusal or a failure leaves it in place.
constexpr const char* Base = "DB_D_COMPTA";

void Avertir(const std::string& Message) { KelMessageDlg::Afficher(Message, mtWarning, mbOKSeul); }

std::string ListeCodes(const std::vector<int32_t>& Codes) {
  std::string r;
  for (int32_t c : Codes) r += (r.empty() ? "" : ", ") + std::to_string(c);
  return r;
}

// An empty list is answered before any SQL is built, since "IN ()" is not a valid condition.
bool AAnalytique(const std::vector<int32_t>& Lignes) {
  return !Lignes.empty() &&
         KELBdd::CompterNbEnregRequete(Base, "SELECT ANA_CODE FROM ANALYTIQUE WHERE LE_CODE IN (" + ListeCodes(Lignes) + ")") > 0;
}

// What the VAT split of a moved line needs of it.
struct TLigneDeplacee {
  std::string Monnaie;
  // Stays at -1, with an empty currency, when the line is not found; the filter in Valider then
  // skips that line.
  int32_t NatureJournal = -1;
};
TLigneDeplacee LireLigne(int32_t LeCode) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      Base, Format("SELECT ECR_MON, JNL_NATURE FROM (LIGNE_ECRITURE INNER JOIN ECRITURE ON LIGNE_ECRITURE.ECR_CODE = "
                   "ECRITURE.ECR_CODE) INNER JOIN JOURNAL ON ECRITURE.JNL_CODE = JOURNAL.JNL_CODE WHERE LE_CODE = %d",
                   LeCode));
  if (q->Eof()) return {};
  return {q->FieldByName("ECR_MON").AsString(), q->FieldByName("JNL_NATURE").AsInteger()};
}

}  // namespace

// -1 is the mark for "no single line": passing it here leaves nothing selected, and Lignes then
// returns an empty list.
void TTransfertImputation::SetLeCode(int32_t Valeur) {
  FLeCode = Valeur;
  FLstLeCode.clear();
}

void TTransfertImputation::SetLstLeCode(std::vector<int32_t> Valeur) {
  FLstLeCode = std::move(Valeur);
  FLeCode = -1;
}

std::vector<int32_t> TTransfertImputation::Lignes() const {
  if (FLeCode != -1) return {FLeCode};
  return FLstLeCode;
}

// For a list, the first line alone gives the origin, so the order in which the list was filled
// decides which account Valider tests.
std::string TTransfertImputation::CompteOrigine() const {
  const std::vector<int32_t> lignes = Lignes();
  if (lignes.empty()) return std::string();
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(Base, Format("SELECT CPT_CODE FROM LIGNE_ECRITURE WHERE LE_CODE = %d", lignes.front()));
  return q->Eof() ? std::string() : q->FieldByName("CPT_CODE").AsString();
}

void TTransfertImputation::PeriodeReference(int32_t& Mois, int32_t& Annee) const {
  Mois = 12;
  Annee = 1899;
  const std::vector<int32_t> lignes = Lignes();
  if (lignes.empty()) return;
  // Sorting by year before month puts the earliest period in the first row, the only one read:
  // December 2023 comes before January 2024.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      Base, "SELECT ECR_MOIS, ECR_ANNEE FROM LIGNE_ECRITURE INNER JOIN ECRITURE ON LIGNE_ECRITURE.ECR_CODE = "
            "ECRITURE.ECR_CODE WHERE LE_CODE IN (" + ListeCodes(lignes) + ") ORDER BY ECR_ANNEE, ECR_MOIS");
  if (q->Eof()) return;
  Mois = q->FieldByName("ECR_MOIS").AsInteger();
  Annee = q->FieldByName("ECR_ANNEE").AsInteger();
}

TDateTime TTransfertImputation::DateReference() const {
  int32_t mois = 0, annee = 0;
  PeriodeReference(mois, annee);
  // A line of February 2024 gives 29 February 2024; without a line the defaults give 31 December
  // 1899.
  return EncodeDate(annee, mois, KELDateHeure::NbJoursMois(mois, annee));
}

bool TTransfertImputation::RacinesDifferentes(const std::string& Origine, const std::string& Cible) {
  if (Origine.empty() || Cible.empty() || Origine.starts_with("471")) return false;
  // "601100" to "601200" compares "601" with "601" and is accepted, while "601100" to "607000"
  // differs. For an origin starting with C or F, one character is compared, so "C001" to "411000"
  // sets "C" against "4" and differs.
  const size_t n = Origine[0] == 'C' || Origine[0] == 'F' ? 1 : 3;
  return Origine.substr(0, n) != Cible.substr(0, n);
}

// A reference after the revision date is not supervised at all. Up to that date, the end of the
// exercise, itself included, chooses between the account's flag for the current exercise and the
// one for the next.
bool TTransfertImputation::OrigineSupervisee(const std::string& Origine, TDateTime Reference) const {
  if (Reference > DateRevision()) return false;
  return Reference <= FinExercice() ? CompteSupervise(Origine) : CompteSuperviseNp1(Origine);
}

TTransfertImputation::TResultat TTransfertImputation::Valider(IEditCompteSaisi& Edit, TKELTable* TableCompte) {
  const std::vector<int32_t> lignes = Lignes();
  // The limit concerns the list alone and is tested before any query: 500 lines pass, 501 do not.
  if (FLeCode == -1 && static_cast<int>(FLstLeCode.size()) > MaxLignesTransfertImputation) {
    Avertir("Impossible de transférer + de 500 lignes");
    return trTropDeLignes;
  }
  const TDateTime reference = DateReference();
  const std::string cible = Trim(Edit.Texte());
  // The trimmed text goes back into the edit because ControleCompteSaisi works on Edit further
  // down, and it must see the same account as the checks made on cible.
  Edit.SetTexte(cible);
  if (cible.empty()) {
    Avertir("Numéro de compte non renseigné !");
    return trRefuse;
  }
  const std::string origine = CompteOrigine();
  if (OrigineSupervisee(origine, reference)) {
    Avertir("Impossible de transférer, le compte d'origine est supervisé !");
    return trRefuse;
  }
  // The bound is inclusive: a lock dated the reference day itself refuses the transfer. For a
  // list, the reference comes from its earliest month.
  if (BlocageEntrepriseActif() && DateBlocageEntreprise() >= reference) {
    Avertir("Attention ! Le cabinet d'expertise comptable a bloqué l'accès aux écritures antérieures au " +
            DateTimeToStr(DateBlocageEntreprise()));
    return trRefuse;
  }
  if (ControlerModificationLigneTVAEncaissement(origine, cible, FLeCode, FLstLeCode, false)) return trRefuse;
  bool supprimerAnalytique = false;
  // The question is put only if the target takes analytic entries and at least one line has some.
  // Otherwise supprimerAnalytique stays false and existing rows are left alone.
  if (CompteAnalytique(cible) && AAnalytique(lignes)) {
    const int reponse = KelMessageDlg::Afficher(
        "Une ou plusieurs lignes d'écriture comportent de l'analytique.\r\nSouhaitez-vous conserver ces affectations ?",
        mtConfirmation, mbYesNoCancel);
    // Cancel, or any answer other than Yes and No, gives up the whole transfer while nothing has
    // been moved or deleted.
    if (reponse != mrYes && reponse != mrNo) return trRefuse;
    supprimerAnalytique = reponse == mrNo;
  }
  if (!ControleCompteSaisi(Edit, TableCompte, "", true, false, nullptr, reference)) return trRefuse;

  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  const bool web = DossierWebConnecte(false);
  std::vector<int32_t> deplacees;
  // A failure other than a line's refusal stops the moves; the lines moved before it still get their VAT
  // split below, then the failure is raised.
  std::exception_ptr echec;
  for (int32_t le : lignes) {
    try {
      // One transaction per line: the analytic deletion and the move are kept together by Valider
      // or undone together when the scope is left without it.
      TTransactionEcriture niveau(compta.DatabaseD_COMPTA());
      if (supprimerAnalytique) KELBdd::ExecuterSQL(Base, Format("DELETE FROM ANALYTIQUE WHERE LE_CODE = %d", le));
      try {
        if (!TransfererLigneCompte(cible, le)) continue;  // refused with its message: its analytic rows come back
      } catch (const EGestion& e) {
        // Refused for this line alone (dated on or before the definitive edition): the others go on.
        Avertir(e.what());
        continue;
      }
      niveau.Valider();
    } catch (...) {
      echec = std::current_exception();
      break;
    }
    // Reached only once the line's transaction is validated, as a refusal continues and a failure
    // breaks before it. The VAT step below relies on this list holding no unmoved line.
    deplacees.push_back(le);
    // The web rows go after the local commit, so a refused line keeps them as well. The local code
    // is matched through LE_CODE_MDB, the web table having its own LE_CODE.
    if (supprimerAnalytique && web)
      KELBdd::ExecuterSQL(compta.MySQLDataBaseDB_D_COMPTA(),
                          Format("DELETE FROM ANALYTIQUE WHERE LE_CODE IN (SELECT LE_CODE FROM LIGNE_ECRITURE WHERE "
                                 "LE_CODE_MDB = %d)",
                                 le));
  }
  if (supprimerAnalytique) KELBdd::RafraichirTables({compta.TableLIGNE_ECRITURE()});

  const bool client = CategorieCompte(cible) == 'C' || EstCompteAcompteClient(cible);
  const bool fournisseur = CategorieCompte(cible) == 'F' || EstCompteAcompteFournisseur(cible);
  // The split needs the setting for the target's side, a target of VAT type 'E' and an installed
  // split window; for a customer target, the supplier setting plays no part.
  if (((SaisieEncaissementsClients() && client) || (SaisieDecaissementsFournisseurs() && fournisseur)) &&
      TypeTVACompte(cible) == 'E' && FenetresSaisie().Disponible(IFenetresSaisie::fsRepartitionTVAEncaissement)) {
    for (int32_t le : deplacees) {
      const TLigneDeplacee l = LireLigne(le);
      if (l.Monnaie != "E" || l.NatureJournal != 3) continue;
      // No entry is being typed here, so the engine is null and the line number -1: the stored
      // line is designated by its code.
      FenetresSaisie().RepartirTVAReglement(nullptr, -1, le,
                                            client ? TTypeTVAEncaissDecaiss::tedEncaissement
                                                   : TTypeTVAEncaissDecaiss::tedDecaissement,
                                            true, false);
    }
  }
  // Raised before the selection is cleared, so the caller still finds its lines after a failure.
  if (echec) std::rethrow_exception(echec);
  FLeCode = -1;
  FLstLeCode.clear();
  return trTransfere;
}

}  // namespace kel
