// The rules an entry must satisfy and the end of an entry in the direct generator: the date control shared
// by the whole system, the line and entry checks with the code each rule yields, the error method every
// refusal passes through, and Valider, which renumbers the stored lines by day and adds the conversion-gap
// line of a foreign-currency entry.
//
// The new line order reaches the web copy of the dossier from a background thread: it takes the statement as
// it was when Valider ran, and the generator joins it before the next one starts and before it goes, so the
// web copy receives the orders in the order of the validations.
#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "accounting/PlanComptable.h"
#include "data/U_KELTable.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/MajBalance.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "entries/engine/ErreursEcriture.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/engine/ListesLigne.h"
#include "entries/engine/OutilsEcritureInternes.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

bool CommencePar(const std::string& Texte, const char* Debut) { return Texte.rfind(Debut, 0) == 0; }

Currency Absolu(Currency Montant) { return Montant < Currency() ? -Montant : Montant; }

}  // namespace

// ---- Date control ------------------------------------------------------------------------------------------

namespace {

// The date control with the journal's block date read through Blocage.
template <class TBlocage>
TErreurEcriture ControlerDateAvecBlocage(int32_t J, int32_t M, int32_t A, bool ControleEdDef,
                                         const std::string& JnlCode, TBlocage&& Blocage) {
  TDateTime date = 0;
  if (!TryEncodeDate(A, M, J, date)) return eeDateIncorrecte;
  if (!JnlCode.empty()) {
    const TDateTime blocage = Blocage(JnlCode);
    if (blocage != 0 && blocage >= EncodeDate(A, M, DaysInAMonth(A, M))) return eeJournalBloque;
  }
  if (date < DebutExercice()) return eeInfDateDebEx;
  if (ControleEdDef && date <= DateEditionDefinitive()) return eeInfDateEdDef;
  if (ConnexionCollaborateur().AccesClientComptaEntWeb() && date < DateBlocageEntreprise()) return eePeriodeBloque;

  int y = 0, m = 0, d = 0;
  DecodeDate(FinExercice(), y, m, d);
  if (m == 2 && d == 29)
    d = 28;
  else if (m == 2 && d == 28 && IsLeapYear(y + 1))
    d = 29;
  if (date > EncodeDate(y + 1, m, d)) return eeSupNp1;
  if (date > FinExercice()) return eeSupN;
  return eeOk;
}

}  // namespace

TErreurEcriture ControlerDateEcriture(int32_t J, int32_t M, int32_t A, bool ControleEdDef, const std::string& JnlCode) {
  return ControlerDateAvecBlocage(J, M, A, ControleEdDef, JnlCode,
                                  [](const std::string& Journal) { return DateBlocageJournal(Journal); });
}

TErreurEcriture ControlerDateEcriture(int32_t J, int32_t M, int32_t A, bool ControleEdDef, const std::string& JnlCode,
                                      TBlocageJournalEntree& Blocage, int32_t EcrCode) {
  return ControlerDateAvecBlocage(J, M, A, ControleEdDef, JnlCode,
                                  [&](const std::string& Journal) { return Blocage.Date(EcrCode, Journal); });
}

TDateTime TBlocageJournalEntree::Date(int32_t EcrCode, const std::string& JnlCode) {
  if (!FLu || FEcrCode != EcrCode || FJnlCode != JnlCode) {
    FDate = DateBlocageJournal(JnlCode);
    FEcrCode = EcrCode;
    FJnlCode = JnlCode;
    FLu = true;
  }
  return FDate;
}

TErreurEcriture ControlerDateEcritureTexte(const std::string& DateTexte, const std::string& JnlCode) {
  TDateTime date = 0;
  if (!TryStrToDate(DateTexte, date)) return eeDateIncorrecte;
  int a = 0, m = 0, j = 0;
  DecodeDate(date, a, m, j);
  return ControlerDateEcriture(j, m, a, true, JnlCode);
}

bool NumeroPieceIncrementable(const std::string& Piece) {
  return !Piece.empty() && Piece[0] != ' ' && Piece.back() >= '0' && Piece.back() <= '9';
}

std::string IncrementerNumeroPiece(const std::string& Piece) {
  if (Piece.empty() || Piece[0] == ' ') return Piece;
  const auto estChiffre = [](char c) { return c >= '0' && c <= '9'; };
  if (!estChiffre(Piece.back())) return Piece;
  size_t debut = Piece.size();
  while (debut > 0 && Piece.size() - debut < 8 && estChiffre(Piece[debut - 1])) --debut;
  const std::string chiffres = Piece.substr(debut);
  std::string suivant = std::to_string(std::stoll(chiffres) + 1);
  if (suivant.size() < chiffres.size()) suivant.insert(0, chiffres.size() - suivant.size(), '0');
  return Piece.substr(0, debut) + suivant;
}

TErreurEcriture TGenererEcriture::ControlerDate(uint16_t J, uint16_t M, uint16_t A, const std::string& JnlCode) {
  if (!FControles) return eeOk;
  const TErreurEcriture resultat = ControlerDateEcriture(J, M, A, true, JnlCode, FBlocageJournal, FEcriture.ECR_CODE);
  if (resultat == eeSupN) AvertNp1 = true;
  return resultat;
}

// ---- The error method --------------------------------------------------------------------------------------

void TGenererEcriture::AppliquerMethodeErreur(TErreurEcriture& Erreur) {
  if (FMethodeErreurEcriture)
    FMethodeErreurEcriture(Erreur);
  else
    MethodeErreurEcritureDefaut(Erreur);
}

void TGenererEcriture::MethodeErreurEcritureDefaut(TErreurEcriture& ErreurEcriture) {
  AfficherErreurEcriture(ErreurEcriture);
}

// ---- Line and entry checks ---------------------------------------------------------------------------------

TErreurEcriture TGenererEcriture::ControlerCompteLigne(const std::string& CptCode) {
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  if (compta.TableCOLLECTIF()->FindKey({Variant(CptCode)})) return eeColInterdit;
  if (!compta.TableCOMPTE()->FindKey({Variant(CptCode)})) return eeCptCodeNonTrouve;
  return eeOk;
}

TErreurEcriture TGenererEcriture::ControlerNatureJournalLigne(const TLigneEcriture& Ligne, const std::string& JnlCode) {
  const int32_t nature = NatureJournal(JnlCode);
  if (nature < 0) throw EGestion(Format("Journal \"%s\" non trouvé !", JnlCode));
  const std::string& compte = Ligne.CPT_CODE;
  const bool client = CommencePar(compte, "C") || CommencePar(compte, "41");
  const bool fournisseur = CommencePar(compte, "F") || CommencePar(compte, "40");
  const bool sansDebit = Ligne.LE_DEB_ORG == Currency();
  const bool sansCredit = Ligne.LE_CRE_ORG == Currency();
  switch (nature) {
    case 1:  // purchases
      if (client) return eeJnlACptC;
      if (CommencePar(compte, "F") && sansCredit) return eeJnlAFournCre0;
      break;
    case 2:  // sales
      if (fournisseur) return eeJnlVCptF;
      if (CommencePar(compte, "C") && sansDebit) return eeJnlVCltDeb0;
      break;
    case 3:  // treasury
      if (client) {
        if (sansCredit) return eeJnlTCltCre0;
      } else if (fournisseur && sansDebit) {
        return eeJnlTFournDeb0;
      }
      break;
    default:
      break;
  }
  return eeOk;
}

TErreurEcriture TGenererEcriture::ControlerLigne(const TLigneEcriture& Ligne) {
  if (!FControles) return eeOk;
  TErreurEcriture resultat = ControlerCompteLigne(Ligne.CPT_CODE);
  if (resultat == eeOk) {
    resultat = ControlerDate(Ligne.LE_JOUR, FEcriture.ECR_MOIS, FEcriture.ECR_ANNEE, FEcriture.JNL_CODE);
    // After the end of N is asked once per entry, by the start of the entry.
    if (resultat == eeSupN) resultat = eeOk;
  }
  if (resultat == eeOk) resultat = ControlerNatureJournalLigne(Ligne, FEcriture.JNL_CODE);
  if (resultat != eeOk) AppliquerMethodeErreur(resultat);
  return resultat;
}

TErreurEcriture TGenererEcriture::ReglesEcriture(const std::vector<TLigneEcriture>& Lignes, int32_t NbLignes,
                                                 const std::string& JnlCode) {
  if (NbLignes == 0) return eeEcritureVierge;
  Currency solde, tva, net;
  for (const TLigneEcriture& ligne : Lignes) {
    const Currency montant = ligne.LE_DEB_ORG - ligne.LE_CRE_ORG;
    solde += montant;
    if (CommencePar(ligne.CPT_CODE, "445")) tva += Absolu(montant);
    if (!ligne.CPT_CODE.empty() && (ligne.CPT_CODE[0] == '2' || ligne.CPT_CODE[0] == '6' || ligne.CPT_CODE[0] == '7'))
      net += Absolu(montant);
  }
  if (solde != Currency()) return eeDebDifCre;
  const int32_t nature = NatureJournal(JnlCode);
  if (nature < 0) throw EGestion(Format("Journal \"%s\" non trouvée !", JnlCode));
  if ((nature == 1 || nature == 2) && net != Currency() && tva > net) return eeTVASupHT;
  return eeOk;
}

TErreurEcriture TGenererEcriture::ControlerEcriture() {
  if (!FControles) return eeOk;
  TErreurEcriture resultat = ReglesEcriture(LE, GetNbLignes(), FEcriture.JNL_CODE);
  if (resultat != eeOk) AppliquerMethodeErreur(resultat);
  return resultat;
}

bool TGenererEcriture::ControlerComptesSupervises(int32_t EcrCode, bool Afficher) {
  return EcritureCompteSupervise(EcrCode, Afficher);
}

// ---- Valider -----------------------------------------------------------------------------------------------

TErreurEcriture TGenererEcriture::Valider(bool MajAutoCollaborateur) {
  // The entry ends here, whatever the outcome: its store transaction is committed (an entry refused by the
  // checks stays stored and held, as its statements left it; one left by an exception is undone where it has
  // its level) and the balance semaphore its lines took goes with it.
  struct TFinEcriture {
    TGenererEcriture& G;
    const int Exceptions = std::uncaught_exceptions();
    ~TFinEcriture() {
      try {
        // Left by a failure, an entry that has its level is undone with it (a caller grouping whole entries
        // keeps the others); any other is committed as its statements left it.
        if (std::uncaught_exceptions() <= Exceptions || !G.AbandonnerTransactionEcriture())
          G.TerminerTransactionEcriture();
      } catch (const std::exception& e) {
        try {
          KELLog::Signaler("Erreur à la fin de l'écriture : " + MessageException(e));
        } catch (...) {
        }
      }
      try {
        G.LibererSemaphoreBalance();
      } catch (const std::exception& e) {
        // The row is then left to age; nothing leaves a destructor.
        try {
          KELLog::Signaler("Erreur lors de la libération du sémaphore de la balance : " + MessageException(e));
        } catch (...) {
        }
      }
    }
  } finEcriture{*this};
  const TErreurEcriture controle = ControlerEcriture();
  if (controle != eeOk) return controle;
  if (ExportIN()) {
    // The entry goes to the interchange file only: nothing of it is stored in the dossier.
    EcrireEcritureIN();
    return eeOk;
  }

  // Inside a block a caller holds open around whole entries (an import's group), the entry's statements join
  // it; else they go in a block of their own.
  {
    TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDCompta().DatabaseD_COMPTA(), true);
    if (MajAutoCollaborateur) {
      PositionnerEntete();
      TKELTable& ecriture = *DataModuleBDDCompta().TableECRITURE();
      const std::string collaborateur = CodeCollaborateur();
      const TDateTime aujourdhui = std::floor(Now());
      if (ecriture.FieldByName("ECR_COL_SAI").AsString() != collaborateur ||
          ecriture.FieldByName("ECR_DATE_SAI").AsDateTime() != aujourdhui) {
        KELBdd::EditerEnreg(ecriture);
        ecriture.FieldByName("ECR_COL_SAI").SetAsString(collaborateur);
        ecriture.FieldByName("ECR_DATE_SAI").SetAsDateTime(aujourdhui);
        KELBdd::ValiderOuAnnulerEnreg(ecriture);
      }
    }
    ClassementEcriture();
    bloc.Terminer();
  }

  AjouterLigneEcartConversion();
  AvantValider();
  // Committed here rather than by the end guard, which can only trace a failure: an entry the store could
  // not keep (a full disk) is an error of Valider.
  TerminerTransactionEcriture();
  return eeOk;
}

void TGenererEcriture::AvantValider() {
  if (FSurAvantValiderECRITURE) {
    PositionnerEntete();
    FSurAvantValiderECRITURE(this);
  }
  if (GetNbLignes() < 2) throw EGestion("L'écriture doit être composée d'au moins deux lignes !");
  FDerNumEcrValidee = FEcriture.ECR_CODE;
}

void TGenererEcriture::ClassementEcriture() {
  // Day on 2 digits, order on 6, then the code: text order puts the lines by day, keeping their order. While
  // the day and the order hold in their widths and the code is not negative, that order is the day's and the
  // order's numbers, then the code's digits as text: the text is made only when a line holds a wider value.
  std::vector<std::pair<std::string, size_t>> cles;
  cles.reserve(LE.size());
  const bool etroits = std::all_of(LE.begin(), LE.end(), [](const TLigneEcriture& L) {
    return L.LE_JOUR <= 99 && L.LE_ORDRE >= 0 && L.LE_ORDRE <= 999999 && L.LE_CODE >= 0;
  });
  for (size_t i = 0; i < LE.size(); ++i)
    cles.emplace_back(etroits ? std::to_string(LE[i].LE_CODE)
                              : Format("%.2d%.6d%d", static_cast<int>(LE[i].LE_JOUR), LE[i].LE_ORDRE, LE[i].LE_CODE),
                      i);
  if (etroits) {
    std::sort(cles.begin(), cles.end(), [&](const auto& A, const auto& B) {
      const TLigneEcriture& a = LE[A.second];
      const TLigneEcriture& b = LE[B.second];
      if (a.LE_JOUR != b.LE_JOUR) return a.LE_JOUR < b.LE_JOUR;
      if (a.LE_ORDRE != b.LE_ORDRE) return a.LE_ORDRE < b.LE_ORDRE;
      return A < B;
    });
  } else {
    std::sort(cles.begin(), cles.end());
  }

  const bool web = WebCopieConnectee() && CopieWebListes().Executer;
  std::vector<std::string> paires;
  bool deplace = false;
  for (size_t p = 0; p < cles.size(); ++p) {
    const TLigneEcriture& ligne = LE[cles[p].second];
    if (ligne.LE_ORDRE == static_cast<int32_t>(p)) continue;
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE LIGNE_ECRITURE SET LE_ORDRE = %d WHERE LE_CODE = %d",
                                              static_cast<int32_t>(p), ligne.LE_CODE));
    deplace = true;
    if (web) paires.push_back(Format("SELECT %d AS LE_CODE, %d AS LE_ORDRE", ligne.LE_CODE, static_cast<int32_t>(p)));
  }
  if (deplace) KELBdd::RafraichirTables({DataModuleBDDCompta().TableLIGNE_ECRITURE()});
  if (paires.empty()) return;

  std::string derivee;
  for (const std::string& paire : paires) derivee += (derivee.empty() ? "" : " union all ") + paire;
  std::string requete = Format(
      "UPDATE LIGNE_ECRITURE INNER JOIN ECRITURE ON (LIGNE_ECRITURE.ECR_CODE = ECRITURE.ECR_CODE) INNER JOIN (%s) "
      "LignesLedgora ON (LIGNE_ECRITURE.LE_CODE_MDB = LignesLedgora.LE_CODE) SET LIGNE_ECRITURE.LE_ORDRE = "
      "LignesLedgora.LE_ORDRE WHERE (ECRITURE.ECR_CODE_MDB = %d)",
      derivee, FEcriture.ECR_CODE);
  // The statements of the web copy keep the order of the validations: the previous one goes first.
  AttendreThreadOrdreWeb();
  // Inside the entry's level of the web copy's transaction the order goes with the entry's other statements.
  if (outils_ecriture::ExecuterDansNiveauCopieWeb(requete, "TGenererEcriture.ClassementEcriture")) return;
  FThreadOrdreWeb = std::thread([Executer = CopieWebListes().Executer, Requete = std::move(requete)] {
    try {
      Executer(Requete);
    } catch (const std::exception& e) {
      KELLog::Ecrire("TGenererEcriture.ClassementEcriture", e.what());
    } catch (...) {
    }
  });
}

void TGenererEcriture::AttendreThreadOrdreWeb() {
  if (FThreadOrdreWeb.joinable()) FThreadOrdreWeb.join();
}

Currency TGenererEcriture::SoldePivotLignes() {
  PositionnerEntete();
  TKELTable& table = *DataModuleBDDCompta().TableLIGNE_ECRITURE();
  Currency solde;
  for (table.First(); !table.Eof(); table.Next())
    solde += table.FieldByName("LE_DEB_PIV").AsCurrency() - table.FieldByName("LE_CRE_PIV").AsCurrency();
  return solde;
}

void TGenererEcriture::AjouterLigneEcartConversion() {
  FLigneEcartConv = TLigneEcartConv();
  if (FEcriture.ECR_MON == MonnaieDossier()) return;
  const Currency solde = SoldePivotLignes();
  if (solde == Currency()) return;

  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  TKELTable& parametrage = *compta.TablePARAMETRAGE();
  std::string compte = Trim(parametrage.FieldByName(solde > Currency() ? "PAR_CPT_EURO_CRE" : "PAR_CPT_EURO_DEB").AsString());
  compte = CompleterZerosCompte(compte);
  TKELTable& comptes = *compta.TableCOMPTE();
  if (!compte.empty() && !comptes.FindKey({Variant(compte)})) {
    CreerCompteLigne(compte, "Ecart de conversion");
    KELBdd::RafraichirTables({&comptes});
  }
  if (compte.empty() || !comptes.FindKey({Variant(compte)})) throw EGestion("Compte non renseigné !");
  const std::string libelle = comptes.FieldByName("CPT_LIB").AsString();

  const Currency debit = solde < Currency() ? -solde : Currency();
  const Currency credit = solde > Currency() ? solde : Currency();
  const TLigneEcriture& derniere = LE.back();
  PositionnerEntete();
  TKELTable& table = *compta.TableLIGNE_ECRITURE();
  KELBdd::AjouterEnreg(table, static_cast<int32_t>(LE.size()));
  table.FieldByName("LE_JOUR").SetAsInteger(derniere.LE_JOUR);
  table.FieldByName("LE_LIB").SetAsString(libelle);
  table.FieldByName("CPT_CODE").SetAsString(compte);
  table.FieldByName("LE_ORDRE").SetAsInteger(derniere.LE_ORDRE + 1);
  table.FieldByName("LE_DEB_PIV").SetAsCurrency(debit);
  table.FieldByName("LE_CRE_PIV").SetAsCurrency(credit);
  table.FieldByName("LE_CONV").SetAsBoolean(true);
  table.FieldByName("LE_TAUX").SetAsFloat(1.0);
  table.FieldByName("LE_DATE_TVA").Clear();
  table.FieldByName("ECR_CODE").SetAsInteger(FEcriture.ECR_CODE);
  KELBdd::ValiderOuAnnulerEnreg(table);
  FDerniereLigneHorsTable = false;

  const TDateTime date = DateLigne(derniere.LE_JOUR);
  if (FMAJBalance)
    MajBalance().MAJBalance(compte, debit, credit, date, false, IgnorerRazVisasRevNp1, true, true);
  else
    DataModuleBDDCompta().GererDerevision(compte, debit, credit, date, IgnorerRazVisasRevNp1);

  FLigneEcartConv.LE_CODE = table.FieldByName("LE_CODE").AsInteger();
  FLigneEcartConv.LE_ORDRE = derniere.LE_ORDRE + 1;
  FLigneEcartConv.LE_JOUR = derniere.LE_JOUR;
  FLigneEcartConv.CPT_CODE = compte;
  FLigneEcartConv.LE_LIB = libelle;
  FLigneEcartConv.LE_DEB_PIV = debit;
  FLigneEcartConv.LE_CRE_PIV = credit;
}

Currency TGenererEcriture::ObtenirSoldePivot() {
  if (FDerniereLigneHorsTable) return FDerDebPiv - FDerCrePiv;
  return SoldePivotLigneCourante(*DataModuleBDDCompta().TableLIGNE_ECRITURE());
}

Currency TGenererEcriture::SoldePivotLigneCourante(TMemTable& Table) {
  if (!Table.Active() || Table.IsEmpty()) return Currency();
  return Table.FieldByName("LE_DEB_PIV").AsCurrency() - Table.FieldByName("LE_CRE_PIV").AsCurrency();
}

}  // namespace kel
