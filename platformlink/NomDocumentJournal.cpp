#include "platformlink/NomDocumentJournal.h"

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"

namespace kel {

namespace {

std::string RemplacerToutNom(const std::string& Texte, const std::string& Marqueur, const std::string& Valeur) {
  return StringReplace(Texte, Marqueur, Valeur, rfReplaceAll);
}

Currency AbsoluNom(Currency c) { return c < Currency() ? Currency() - c : c; }

}  // namespace

void MasquesNommageJournal(const std::string& JournalCode, std::string& MasquePiece, std::string& MasqueDate) {
  MasquePiece.clear();
  MasqueDate.clear();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT JNL_MASQ_PIECE, JNL_MASQ_DATE FROM JOURNAL WHERE JNL_CODE = " +
                         KELValSQLJet::Instance().Texte(JournalCode));
  q->First();
  if (q->Eof()) return;
  MasquePiece = q->FieldByName("JNL_MASQ_PIECE").AsString();
  MasqueDate = q->FieldByName("JNL_MASQ_DATE").AsString();
  q.reset();
  if (MasquePiece.empty() || MasqueDate.empty()) {
    TKELTable& cabinet = *DataModuleBDDCompta().TableCABINET_PARAMETRE();
    if (MasquePiece.empty()) MasquePiece = cabinet.FieldByName("CAB_MASQ_PIECE").AsString();
    if (MasqueDate.empty()) MasqueDate = cabinet.FieldByName("CAB_MASQ_DATE").AsString();
  }
}

void AppliquerMasqueNomDocument(const std::string& MasquePiece, const std::string& MasqueDate, const std::string& Piece,
                                const std::string& Facture, const std::string& Tiers, const std::string& JournalCode,
                                const std::string& LibelleCompte, const std::string& CodeDossier, uint16_t Annee,
                                uint16_t Mois, uint16_t Jour, Currency MontantTTC, char CaractereDevise,
                                const std::string& NomDocument, std::string& Resultat) {
  Resultat = Trim(MasquePiece);
  if (Resultat.empty()) {
    Resultat = "[NOM_DOC]";
    return;
  }
  if (!NomDocument.empty()) Resultat = RemplacerToutNom(Resultat, "[NOM_DOC]", NomDocument);
  if (Resultat.find("[DATE]") != std::string::npos) {
    std::string date = RemplacerToutNom(MasqueDate, "JJ", Format("%.2d", Jour));
    date = RemplacerToutNom(date, "MM", Format("%.2d", Mois));
    date = RemplacerToutNom(date, "AAAA", Format("%4d", Annee));
    Resultat = RemplacerToutNom(Resultat, "[DATE]", date);
  }
  Resultat = RemplacerToutNom(Resultat, "[PIECE]", Piece);
  Resultat = RemplacerToutNom(Resultat, "[FACTURE]", Facture);
  Resultat = RemplacerToutNom(Resultat, "[TIERS]", Tiers);
  Resultat = RemplacerToutNom(Resultat, "[JNL]", JournalCode);
  if (Resultat.find("[TTC]") != std::string::npos)
    Resultat = RemplacerToutNom(Resultat, "[TTC]",
                                KELFormater::Nombre(AbsoluNom(MontantTTC), ktcMonnetaire) + " " + std::string(1, CaractereDevise));
  Resultat = RemplacerToutNom(Resultat, "[CPT_LIB]", LibelleCompte);
  Resultat = RemplacerToutNom(Resultat, "[DOSSIER]", CodeDossier);
  Resultat = RemplacerToutNom(Resultat, "[EXERCICE]", std::to_string(Annee));
}

void ConstruireNomDocument(const std::string& JournalCode, const std::string& Piece, const std::string& Facture,
                           const std::string& Tiers, const std::string& LibelleCompte, TDateTime DateEcriture,
                           Currency MontantTTC, const std::string& Devise, const std::string& NomDocument,
                           std::string& Resultat) {
  Resultat.clear();
  std::string masquePiece, masqueDate;
  MasquesNommageJournal(JournalCode, masquePiece, masqueDate);
  const char devise = Devise.empty() ? 'E' : Devise[0];
  int a = 0, m = 0, j = 0;
  DecodeDate(DateEcriture, a, m, j);
  AppliquerMasqueNomDocument(masquePiece, masqueDate, Piece, Facture, Tiers, JournalCode, LibelleCompte,
                             CodeDossierEnCours(), static_cast<uint16_t>(a), static_cast<uint16_t>(m),
                             static_cast<uint16_t>(j), MontantTTC, devise, NomDocument, Resultat);
}

}  // namespace kel
